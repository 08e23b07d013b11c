// CharacterMotor: a kinematic capsule character. Once per physics step (its
// FixedUpdate, which the World runs before the physics service steps Bullet)
// it asks its controller for a rotation and a velocity, sweeps the capsule
// through the world sliding along what it meets, climbs small steps, probes
// for ground and snaps to it, and reports contacts back. See
// motor/character_controller.h for the order of the calls.
//
// The capsule is the CapsuleCollider on the same object (its radius, height,
// centre and direction), else the motor's own capsule fields. Stability is
// judged against world up: a surface is stable ground when its normal is
// within maxStableSlopeAngle of +Y. Velocities are world units per second.
//
// The motor keeps its own pose (TransientPosition/Rotation) and writes it to
// the transform after every step; with `interpolate` the transform shows a
// blend of the last two steps between them instead. Moving the transform from
// outside (while the motor is disabled, say) is picked up at the next step.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "motor/character_controller.h"
#include "motor/motor_geometry.h"
#include "motor/motor_report.h"
#include "physics/layer_mask.h"
#include "physics/physics_types.h"
#include "scene/component.h"

namespace eng {

class CapsuleCollider;
class MotorQueries;
class PhysicsWorld;
class TypeRegistry;

// Registers the motor's component types.
void RegisterMotorTypes(TypeRegistry& types);

class CharacterMotor : public Component {
    ENG_TYPE(CharacterMotor, Component)
  public:
    // The controller the motor calls; read anew for every callback, may be
    // replaced at any time (also from inside a callback). Not owned.
    ICharacterController* CharacterController = nullptr;

    // Capsule used when the object has no CapsuleCollider.
    float capsuleRadius = 0.5f;
    float capsuleHeight = 2.f;
    float capsuleYOffset = 1.f;

    // Steepest slope, in degrees from horizontal, that counts as stable ground.
    float maxStableSlopeAngle = 60.f;
    // Highest ledge the capsule climbs while walking on stable ground.
    float maxStepHeight = 0.5f;
    bool stepHandling = true;
    // How far the capsule's axis may stand past the edge of walkable ground
    // and still count as standing on it.
    float maxStableDistanceFromLedge = 0.25f;
    // How far down the ground probe looks while the character stood on stable
    // ground at the last step (keeps it on slopes and down small steps).
    float groundSnapDistance = 0.3f;
    // Gap kept between the capsule and what it touches.
    float skinWidth = 0.01f;
    int maxMovementIterations = 6;
    int maxDecollisionIterations = 4;
    // Layers the capsule collides with.
    LayerMask collidableLayers = LayerMask::kAllLayers;
    // Calls OnDiscreteCollisionDetected for everything the capsule touches after its move.
    bool discreteCollisionEvents = false;
    // The transform shows a blend of the last two steps between steps.
    bool interpolate = false;

    // Pose and velocity as of the motor's latest step (or placement).
    const glm::vec3& TransientPosition() const { return position_; }
    const glm::quat& TransientRotation() const { return rotation_; }
    const glm::vec3& Velocity() const { return velocity_; }
    glm::vec3 CharacterUp() const { return rotation_ * glm::vec3(0, 1, 0); }
    glm::vec3 CharacterForward() const { return rotation_ * glm::vec3(0, 0, 1); }

    // This step's ground probe (updated by a landing during the move) and the previous step's.
    const GroundingStatus& groundingStatus() const { return grounding_; }
    const GroundingStatus& lastGroundingStatus() const { return lastGrounding_; }
    bool IsStableOnGround() const { return grounding_.isStableOnGround; }
    // Whether a surface of that normal counts as stable ground (a zero normal counts as flat).
    bool IsStableOnNormal(const glm::vec3& normal) const;

    // Placement at once, skipping interpolation (also from inside a callback:
    // the rest of the step goes on from the new pose).
    void SetPosition(const glm::vec3& position);
    void SetRotation(const glm::quat& rotation);
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    // Stops probing for and snapping to ground for `time` seconds, so that a
    // jump can leave it.
    void ForceUnground(float time = 0.1f);
    bool MustUnground() const { return ungroundTime_ > kTimeEpsilon; }

    // The capsule as the motor uses it now.
    MotorCapsule Capsule() const;

    // One physics step of `deltaTime` (FixedUpdate calls it; tools and
    // benchmarks may call it directly).
    void Step(float deltaTime);

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void Update() override;

    static void Reflect(Fields<CharacterMotor>& f) {
        f("capsuleRadius", &CharacterMotor::capsuleRadius)(
            "capsuleHeight", &CharacterMotor::capsuleHeight)("capsuleYOffset",
                                                             &CharacterMotor::capsuleYOffset)(
            "maxStableSlopeAngle", &CharacterMotor::maxStableSlopeAngle)(
            "maxStepHeight", &CharacterMotor::maxStepHeight)("stepHandling",
                                                             &CharacterMotor::stepHandling)(
            "maxStableDistanceFromLedge", &CharacterMotor::maxStableDistanceFromLedge)(
            "groundSnapDistance", &CharacterMotor::groundSnapDistance)(
            "skinWidth", &CharacterMotor::skinWidth)("maxMovementIterations",
                                                     &CharacterMotor::maxMovementIterations)(
            "maxDecollisionIterations", &CharacterMotor::maxDecollisionIterations)(
            "collidableLayers", &CharacterMotor::collidableLayers)(
            "discreteCollisionEvents", &CharacterMotor::discreteCollisionEvents)(
            "interpolate", &CharacterMotor::interpolate);
    }

  private:
    static constexpr float kTimeEpsilon = 1e-5f;

    void AdoptTransform();
    void WriteTransform(const glm::vec3& p, const glm::quat& q);
    bool ValidCollider(Collider& c);
    void Depenetrate(const MotorQueries& q, const MotorCapsule& capsule);
    void ProbeGround(const MotorQueries& q, const MotorCapsule& capsule);
    void Move(const MotorQueries& q, const MotorCapsule& capsule, float deltaTime);
    bool TryStepUp(const MotorQueries& q, const MotorCapsule& capsule, const glm::vec3& horizontal);
    void ReportDiscreteCollisions(const MotorQueries& q, const MotorCapsule& capsule);
    // How stable a hit is for the capsule at `atPosition`. A ground probe's
    // hit also counts as stable when the capsule stands on walkable ground
    // right under its axis or close enough to the edge of some.
    HitStabilityReport EvaluateStability(const MotorQueries& q, const MotorCapsule& capsule,
                                         const glm::vec3& atPosition, const glm::vec3& normal,
                                         const glm::vec3& point, bool groundProbe,
                                         glm::vec3* groundNormal = nullptr) const;

    PhysicsWorld* physics_ = nullptr;
    glm::vec3 position_{0};
    glm::quat rotation_{1, 0, 0, 0};
    glm::vec3 velocity_{0};
    // The two poses the transform blends between when interpolating.
    glm::vec3 fromPosition_{0};
    glm::quat fromRotation_{1, 0, 0, 0};
    // What the motor last wrote to the transform (to notice outside moves).
    glm::vec3 writtenPosition_{0};
    glm::quat writtenRotation_{1, 0, 0, 0};
    GroundingStatus grounding_;
    GroundingStatus lastGrounding_;
    float ungroundTime_ = 0;
    bool inStep_ = false;
    bool poseKnown_ = false;
};

}  // namespace eng
