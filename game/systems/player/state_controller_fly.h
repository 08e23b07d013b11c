// StateController_Fly: flight (and turbo flight, at a higher target). The
// body lies along the camera's line of sight and flies head first at a speed
// that ramps towards the target. Stable ground ends it; running into walkable
// ground ends it with a placed landing.
#pragma once

#include "player/base_state_controller.h"

class StateController_Fly : public BaseStateController {
    ENG_TYPE(StateController_Fly, BaseStateController)
  public:
    // The target speed before the fly-speed bonus (the player states set it on every entry).
    float baseDesiredSpeed = 20;
    // The speed from which the sound-barrier effect shows (set by the scene).
    float soundBarrierVelocity = 0;
    float _fovOnEnter = 0;
    // The speed on entry, from which the speed ramps.
    float baseMoveSpeed = 10;
    float _currentMoveSpeed = 0;
    float rotationSpeed = 720;
    float accelerationSpeed = 10;  // units per second squared
    float _currentDesiredVelocity = 0;

    // From baseDesiredSpeed and the fly-speed multiplier of this state's player.
    void UpdateCurrentDesiredVelocity();
    // The angle between `normal` and world up is within the motor's stable slope.
    bool IsStableOnNormal(const glm::vec3& normal) const;

    void OnEnterState() override;
    void OnExitState() override;

    void UpdateRotation(glm::quat& currentRotation, float deltaTime) override;
    void UpdateVelocity(glm::vec3& currentVelocity, float deltaTime) override;
    void AfterCharacterUpdate(float deltaTime) override;
    void OnMovementHit(eng::Collider& hitCollider, const glm::vec3& hitNormal,
                       const glm::vec3& hitPoint,
                       eng::HitStabilityReport& hitStabilityReport) override;

    static void Reflect(eng::Fields<StateController_Fly>& f) {
        f("baseDesiredSpeed", &StateController_Fly::baseDesiredSpeed)(
            "soundBarrierVelocity", &StateController_Fly::soundBarrierVelocity)(
            "baseMoveSpeed", &StateController_Fly::baseMoveSpeed)(
            "rotationSpeed", &StateController_Fly::rotationSpeed)(
            "accelerationSpeed", &StateController_Fly::accelerationSpeed);
    }
};
