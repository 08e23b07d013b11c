// PlayerTPS: the player's character; fills the PLAYER slot. Grows with the
// movement, combat and armor code.
#pragma once

#include <optional>
#include <vector>

#include "core/ks_behaviour.h"
#include "player/player_stats.h"
#include "skills/e_skill.h"

class AnimationPlayerManager;
class ArmorSuitHandler;
class StateControllerManager;
class StatePlayerManager;
namespace eng {
class CharacterMotor;
}

class PlayerTPS : public KSBehaviour {
    ENG_TYPE(PlayerTPS, KSBehaviour)
public:
    int executionOrder() const override { return -1; }
    void Awake() override;

    // Back to life at `position`.
    virtual void Respawn(const glm::vec3& position);
    // The equipped skills by slot, or nothing while the player has no skill manager.
    virtual std::optional<std::vector<ESkill>> SkillSlotsForSave() const { return std::nullopt; }

    // Movement: the components on the same object.
    StateControllerManager* controllerStateManager() const;
    StatePlayerManager* playerStateManager() const;
    AnimationPlayerManager* animationManager() const;
    ArmorSuitHandler* armorSuitHandler() const;
    eng::CharacterMotor* characterMotor() const;

    // The fly-speed, health and attack multipliers, all 1 at the start.
    PlayerStats playerStats;

    // The sound-barrier effects around the flying body (flags until the
    // particle effects are wired).
    void EnableVFXSoundBarrier(bool enable) { vfxSoundBarrierOn = enable; }
    void EnableVFXSoundBarrier2(bool enable) { vfxSoundBarrier2On = enable; }
    void PlayVFXBigSoundBarrier() { ++vfxBigSoundBarrierPlays; }
    bool vfxSoundBarrierOn = false;
    bool vfxSoundBarrier2On = false;
    int vfxBigSoundBarrierPlays = 0;
};
