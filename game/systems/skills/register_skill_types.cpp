/*
 * Adds the skill definition, the definition registry, the slot manager and the three concrete
 * skills to the type registry, one line per class.
 */
#include "skills/register_skill_types.h"

#include "skills/manager_skill_data.h"
#include "skills/skill_charged_shot_static.h"
#include "skills/skill_manager.h"
#include "skills/skill_multiple_shots.h"
#include "skills/skill_single_shot.h"
#include "skills/so_skill.h"

void RegisterSkillTypes(eng::TypeRegistry& t) {
    t.Register<SO_Skill>();
    t.Register<ManagerSkillData>();
    t.Register<SkillManager>();
    t.Register<Skill_SingleShot>();
    t.Register<Skill_MultipleShots>();
    t.Register<Skill_ChargedShotStatic>();
}
