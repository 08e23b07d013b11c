// StateController_Default: walking. Gravity while off stable ground, the
// stick relative to the camera's heading, the ground jump, the double jump
// in the air that starts a hover, and the placed landing a flight asks for.
#pragma once

#include "events/event.h"
#include "player/base_state_controller.h"

class StateController_Default : public BaseStateController {
    ENG_TYPE(StateController_Default, BaseStateController)
  public:
    // Raised on a ground jump and on a double jump.
    static eng::Event<>& OnSimpleJump();
    static eng::Event<>& OnDoubleJump();
    // The new jump count.
    eng::Event<int> OnNbJumpChange;

    float gravity = 37.5f;            // units per second squared
    float jumpForce = 20;             // units per second
    float baseMoveSpeed = 10;         // units per second at full input
    float YVelocityDragCoef = 0.01f;  // share of the vertical speed lost every physics step

    float _yVelocity = 0;
    // Ground jumps since the body last stood on stable ground.
    int nbJumps = 0;
    int NbJumps() const { return nbJumps; }
    bool shouldLand = false;
    glm::vec3 landPos{0};
    glm::quat landRot{1, 0, 0, 0};

    bool IsGrounded() const;

    void OnEnterState() override;

    void UpdateRotation(glm::quat& currentRotation, float deltaTime) override;
    void UpdateVelocity(glm::vec3& currentVelocity, float deltaTime) override;
    void AfterCharacterUpdate(float deltaTime) override;

    void SetVelocity(const glm::vec3& v) override { _currentVelocity = v; }
    void OnJumpInput() override;

    void Jump();
    void SetNbJump(int n);
    // Placed at the end of this state's next motor step.
    void RequestLanding(const glm::vec3& pos, const glm::quat& rot);

    static void Reflect(eng::Fields<StateController_Default>& f) {
        f("gravity", &StateController_Default::gravity)("jumpForce",
                                                        &StateController_Default::jumpForce)(
            "baseMoveSpeed", &StateController_Default::baseMoveSpeed)(
            "YVelocityDragCoef", &StateController_Default::YVelocityDragCoef);
    }
};
