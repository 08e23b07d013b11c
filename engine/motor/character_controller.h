// ICharacterController: what a CharacterMotor calls every physics step. One
// step runs, in this order:
//   BeforeCharacterUpdate(dt)
//   the ground probe: OnGroundHit, then ProcessHitStabilityReport, for the ground it touches
//   PostGroundingUpdate(dt)
//   UpdateRotation(rotation, dt), then UpdateVelocity(velocity, dt) (both change their first
//   argument) the move: for each contact OnMovementHit, then ProcessHitStabilityReport
//   OnDiscreteCollisionDetected for what the capsule touches after the move (when enabled)
//   AfterCharacterUpdate(dt)
// IsColliderValidForCollisions is asked before any collider is acted on
// (depenetration, probe, move). The motor reads its controller slot anew for
// every call, so a controller replaced inside a callback receives the rest of
// the step.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "motor/motor_report.h"

namespace eng {

class Collider;

class ICharacterController {
  public:
    virtual ~ICharacterController() = default;

    virtual void BeforeCharacterUpdate(float deltaTime) = 0;
    virtual void PostGroundingUpdate(float deltaTime) = 0;
    virtual void UpdateRotation(glm::quat& currentRotation, float deltaTime) = 0;
    virtual void UpdateVelocity(glm::vec3& currentVelocity, float deltaTime) = 0;
    virtual void AfterCharacterUpdate(float deltaTime) = 0;

    virtual bool IsColliderValidForCollisions(Collider& collider) = 0;
    virtual void OnGroundHit(Collider& hitCollider, const glm::vec3& hitNormal,
                             const glm::vec3& hitPoint, HitStabilityReport& hitStabilityReport) = 0;
    virtual void OnMovementHit(Collider& hitCollider, const glm::vec3& hitNormal,
                               const glm::vec3& hitPoint,
                               HitStabilityReport& hitStabilityReport) = 0;
    virtual void ProcessHitStabilityReport(Collider& hitCollider, const glm::vec3& hitNormal,
                                           const glm::vec3& hitPoint,
                                           const glm::vec3& atCharacterPosition,
                                           const glm::quat& atCharacterRotation,
                                           HitStabilityReport& hitStabilityReport) = 0;
    virtual void OnDiscreteCollisionDetected(Collider& hitCollider) = 0;
};

}  // namespace eng
