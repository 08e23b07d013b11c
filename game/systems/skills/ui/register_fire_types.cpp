/*
 * Registers the skill buttons and the skill displays with the type registry, each base class ahead
 * of the classes that derive from it.
 */
#include "skills/ui/register_fire_types.h"

#include "skills/ui/ui_btn_handler.h"
#include "skills/ui/ui_btn_skill_input.h"
#include "skills/ui/ui_btn_skill_managed.h"
#include "skills/ui/ui_skill_display.h"
#include "skills/ui/ui_skill_display_status.h"

void RegisterFireTypes(eng::TypeRegistry& t) {
    t.Register<UIBtnHandler>();
    t.Register<UIBtnSkill>();
    t.Register<UIBtnSkillManaged>();
    t.Register<UIBtnSkillInput>();
    t.Register<UISkillDisplay>();
    t.Register<UISkillDisplayCooldown>();
    t.Register<UISkillDisplayStatus>();
}
