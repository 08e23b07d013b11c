#include "skills/manager_skill_data.h"

namespace {
eng::Ref<ManagerSkillData>& InstanceSlot() {
    static eng::Ref<ManagerSkillData> slot;
    return slot;
}
}  // namespace

ManagerSkillData* ManagerSkillData::Instance() {
    return InstanceSlot().get();
}

void ManagerSkillData::Awake() {
    KSBehaviour::Awake();
    InstanceSlot() = eng::RefOf(this);
}

SO_Skill* ManagerSkillData::GetSkillSO(ESkill skillEnum) {
    ManagerSkillData* reg = Instance();
    SO_Skill* found = nullptr;
    if (reg) {
        auto it = reg->dictSkills.find(skillEnum);
        if (it != reg->dictSkills.end()) found = it->second.get();
    }
    if (found) return found;
    const std::string line = "Cant find skill " + std::string(EnumName(skillEnum)) +
                             ". Is it added to" + ManagerSkillData::StaticType().name +
                             "'s dictionary ?";
    if (reg)
        reg->world().log().Warning(line);
    else
        DebugLogWarning(line);
    return nullptr;
}
