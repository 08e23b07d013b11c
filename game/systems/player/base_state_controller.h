// BaseStateController: base of the controller states, the movement modes
// that the character motor calls (it is the motor's controller while it is
// the controller machine's current state). Keeps the state's own record of
// the body's rotation and velocity and a teleport that waits for the next
// motor step. The hit and grounding callbacks do nothing unless a state
// needs them.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/state_machine/base_state.h"
#include "motor/character_controller.h"
#include "player/tuned_state.h"
#include "scene/ref.h"

namespace eng {
class CharacterMotor;
class World;
}  // namespace eng
class PlayerTPS;
class StateControllerManager;
class StatePlayerManager;

class BaseStateController : public BaseState, public TunedState, public eng::ICharacterController {
    ENG_TYPE(BaseStateController, TunedState)
  public:
    const glm::quat& CurrentRotation() const { return _currentRotation; }
    const glm::vec3& CurrentVelocity() const { return _currentVelocity; }

    // The controller machine's motor (nothing before Init or without one).
    eng::CharacterMotor* motor() const;
    // True while the machine's motor exists.
    bool canMove() const { return motor() != nullptr; }
    // This frame's move input of the controller machine.
    glm::vec2 moveInputRawJoystick() const;

    virtual void SetVelocity(const glm::vec3& v) { _currentVelocity = v; }
    // Both wait for the next motor step.
    virtual void SetRotation(const glm::quat& q);
    virtual void SetPos(const glm::vec3& p);
    // Keeps the player and the player's controller machine.
    virtual void Init(PlayerTPS* playerTPS);

    // Every state applies waiting teleports at both ends of each step first.
    void BeforeCharacterUpdate(float deltaTime) override;
    void AfterCharacterUpdate(float deltaTime) override;
    void PostGroundingUpdate(float) override {}
    bool IsColliderValidForCollisions(eng::Collider&) override { return true; }
    void OnGroundHit(eng::Collider&, const glm::vec3&, const glm::vec3&,
                     eng::HitStabilityReport&) override {}
    void OnMovementHit(eng::Collider&, const glm::vec3&, const glm::vec3&,
                       eng::HitStabilityReport&) override {}
    void ProcessHitStabilityReport(eng::Collider&, const glm::vec3&, const glm::vec3&,
                                   const glm::vec3&, const glm::quat&,
                                   eng::HitStabilityReport&) override {}
    void OnDiscreteCollisionDetected(eng::Collider&) override {}

    virtual void OnJumpInput() {}
    virtual void OnCrouchInput() {}

    void TrySetPos();
    void TrySetRot();

  protected:
    PlayerTPS* player() const { return _playerTPS.get(); }
    StateControllerManager* controllerManager() const { return _controllerManager.get(); }
    StatePlayerManager* playerMachine() const;
    // The World of the player (nothing before Init).
    eng::World* world() const;
    // The body's pose as the motor has it now (the transform's without a motor).
    glm::vec3 BodyPosition() const;
    glm::quat BodyRotation() const;

    glm::quat _currentRotation{1, 0, 0, 0};
    glm::vec3 _currentVelocity{0};
    eng::Ref<PlayerTPS> _playerTPS;
    eng::Ref<StateControllerManager> _controllerManager;
    bool _shouldSetPos = false;
    glm::vec3 _posToSet{0};
    bool _shouldSetRot = false;
    glm::quat _rotToSet{1, 0, 0, 0};
};
