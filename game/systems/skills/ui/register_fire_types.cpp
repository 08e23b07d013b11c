#include "skills/ui/register_fire_types.h"

#include "camera/target_lock/entity_targetable_tps.h"
#include "camera/target_lock/example_targetable_entity_manager.h"
#include "camera/target_lock/lock_indicator.h"
#include "camera/target_lock/target_dummy.h"
#include "camera/target_lock/target_lock_manager.h"
#include "player/character_tps.h"
#include "player/player_inputs.h"
#include "skills/ui/ui_btn_handler.h"
#include "skills/ui/ui_btn_skill_input.h"
#include "skills/ui/ui_btn_skill_managed.h"
#include "skills/ui/ui_skill_display.h"
#include "skills/ui/ui_skill_display_status.h"

void RegisterFireTypes(eng::TypeRegistry& t) {
    t.Register<PlayerInputs>();
    t.Register<CharacterTPS>();
    t.Register<UIBtnHandler>();
    t.Register<UIBtnSkill>();
    t.Register<UIBtnSkillManaged>();
    t.Register<UIBtnSkillInput>();
    t.Register<UISkillDisplay>();
    t.Register<UISkillDisplayCooldown>();
    t.Register<UISkillDisplayStatus>();
    t.Register<TargetLockManager>();
    t.Register<EntityTargetableTPS>();
    t.Register<LockIndicator>();
    t.Register<ExampleTargetableEntityManager>();
    t.Register<TargetDummy>();
}
