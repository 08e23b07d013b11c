// PlayerTPS: the player's character; fills the PLAYER slot. Grows with the
// movement, combat and armor code.
#pragma once

#include <optional>
#include <vector>

#include "core/ks_behaviour.h"
#include "skills/e_skill.h"

class PlayerTPS : public KSBehaviour {
    ENG_TYPE(PlayerTPS, KSBehaviour)
public:
    int executionOrder() const override { return -1; }
    void Awake() override;

    // Back to life at `position`.
    virtual void Respawn(const glm::vec3& position);
    // The equipped skills by slot, or nothing while the player has no skill manager.
    virtual std::optional<std::vector<ESkill>> SkillSlotsForSave() const { return std::nullopt; }
};
