/*
 * Claims the world's singleton place on waking and answers lookups of skill definitions by enum
 * value, with null for a missing one.
 */
#include "skills/manager_skill_data.h"

ManagerSkillData* ManagerSkillData::Instance(const eng::World& world) {
    return world.singletons().Get<ManagerSkillData>();
}

void ManagerSkillData::Awake() {
    KSBehaviour::Awake();
    world().singletons().Claim(this);
}

SO_Skill* ManagerSkillData::GetSkillSO(eng::World& world, ESkill skillEnum) {
    ManagerSkillData* reg = Instance(world);
    SO_Skill* found = nullptr;
    if (reg) {
        auto it = reg->dictSkills.find(skillEnum);
        // An entry holding a null pointer counts as missing too, and gets the warning below.
        if (it != reg->dictSkills.end()) found = it->second.get();
    }
    if (found) return found;
    const std::string line = "Cant find skill " + std::string(EnumName(skillEnum)) +
                             ". Is it added to" + ManagerSkillData::StaticType().name +
                             "'s dictionary ?";
    // Without a registry, the warning is written only in test builds.
    if (reg)
        reg->world().log().Warning(line);
    else if (KSBehaviour::IsTestBuild(world))
        world.log().Warning(line);
    return nullptr;
}
