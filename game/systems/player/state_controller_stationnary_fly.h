// StateController_StationnaryFly: the hover. No gravity; the stick pushes a
// drift along the camera's view that dies away over `dragInversedForce`
// seconds; the body faces the camera's heading. Standing on stable ground
// ends it.
#pragma once

#include "player/base_state_controller.h"
#include "player/player_stats.h"

class StateController_StationnaryFly : public BaseStateController {
    ENG_TYPE(StateController_StationnaryFly, BaseStateController)
  public:
    StateController_StationnaryFly();
    ~StateController_StationnaryFly() override;
    StateController_StationnaryFly(const StateController_StationnaryFly&) = delete;
    StateController_StationnaryFly& operator=(const StateController_StationnaryFly&) = delete;

    float gravity = 37.5f;  // not used by the hover
    float baseMoveSpeed =
        10;  // drift acceleration before the fly-speed bonus, units per second squared
    float jumpForce = 20;         // the push up of Jump()
    float dragInversedForce = 1;  // seconds for the drift to die away
    float _currentMoveSpeed = 0;
    // The drift velocity (the walking state writes it when it starts a hover).
    glm::vec3 inertia{0};

    void Jump();
    // From the fly-speed multiplier of the player in the PLAYER slot.
    void UpdateCurrentMoveSpeed();
    void OnAnyStatChange(StatType type);

    void OnEnterState() override;

    void UpdateRotation(glm::quat& currentRotation, float deltaTime) override;
    void UpdateVelocity(glm::vec3& currentVelocity, float deltaTime) override;
    void AfterCharacterUpdate(float deltaTime) override;

    static void Reflect(eng::Fields<StateController_StationnaryFly>& f) {
        f("gravity", &StateController_StationnaryFly::gravity)(
            "baseMoveSpeed", &StateController_StationnaryFly::baseMoveSpeed)(
            "jumpForce", &StateController_StationnaryFly::jumpForce)(
            "dragInversedForce", &StateController_StationnaryFly::dragInversedForce);
    }
};
