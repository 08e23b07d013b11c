// ManagerSkillData: the scene's registry of skill definitions by ESkill. It
// wakes before ordinary components, so lookups made when they wake find it.
#pragma once

#include <memory>

#include "core/engine_serialized_dictionary.h"
#include "core/execution_order.h"
#include "core/ks_behaviour.h"
#include "skills/e_skill.h"
#include "skills/so_skill.h"

class ManagerSkillData : public KSBehaviour {
    ENG_TYPE(ManagerSkillData, KSBehaviour)
  public:
    int executionOrder() const override { return ExecutionOrder::kEarly; }

    // In content: {"keyData": [4, ...], "valueData": ["Skills/SimpleShot", ...]}.
    EngineSerializedDictionary<ESkill, std::shared_ptr<SO_Skill>> dictSkills;

    // The registry, or none before it wakes.
    static ManagerSkillData* Instance(const eng::World& world);
    // The definition, or none (with a warning naming the skill).
    static SO_Skill* GetSkillSO(eng::World& world, ESkill skillEnum);

    void Awake() override;

    static void Reflect(eng::Fields<ManagerSkillData>& f) {
        f("dictSkills", &ManagerSkillData::dictSkills);
    }
};
