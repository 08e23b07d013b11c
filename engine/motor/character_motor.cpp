/*
 * Moves a capsule character by sweeps rather than forces. Step runs the whole sequence: it takes
 * over outside moves, pushes the capsule out of overlaps, probes for ground, lets the controller
 * set rotation and velocity, then sweeps along that velocity and writes the pose to the transform.
 * The stages share position_, rotation_, velocity_ and grounding_, and their order matters: the
 * probe needs a capsule clear of overlaps, and Move relies on the grounding the probe has just
 * found. Between steps, Update only changes what the transform shows, not the motor's own pose.
 */
#include "motor/character_motor.h"

#include <algorithm>
#include <optional>
#include <string>

#include "motor/motor_math.h"
#include "motor/motor_queries.h"
#include "physics/capsule_collider.h"
#include "physics/collider.h"
#include "physics/physics_world.h"
#include "scene/object.h"
#include "scene/world.h"

namespace eng {
namespace {
// The surface probes on either side of a hit: how far to the side, and how
// far below the lowest end sphere's centre they reach.
constexpr float kSideProbeOffset = 0.02f;
// Added to the drop from the lowest end sphere's centre to the hit, so the probes end this far
// below the hit point.
constexpr float kSideProbeReach = 0.05f;
constexpr float kMinMove = 1e-6f;
// A step-up moves forward at least this share of the radius, so the capsule
// ends standing on the step rather than on its nose.
constexpr float kMinStepDepth = 0.5f;
}  // namespace

bool CharacterMotor::IsStableOnNormal(const glm::vec3& normal) const {
    return AngleBetween(normal, kWorldUp) <= maxStableSlopeAngle;
}

MotorCapsule CharacterMotor::Capsule() const {
    if (auto* c = gameObject().GetComponent<CapsuleCollider>()) return MotorCapsule::From(*c);
    MotorCapsule m;
    m.radius = capsuleRadius;
    m.height = capsuleHeight;
    m.center = {0, capsuleYOffset, 0};
    return m;
}

void CharacterMotor::Awake() {
    physics_ = world().Get<PhysicsWorld>();
}

void CharacterMotor::OnEnable() {
    // Forces the adoption below, so a pose kept from before the motor was disabled cannot
    // overwrite where the object is now.
    poseKnown_ = false;
    AdoptTransform();
}

void CharacterMotor::AdoptTransform() {
    const glm::vec3 p = transform().position();
    const glm::quat q = transform().rotation();
    // Compares with the last written pose, not position_: under interpolation the transform holds
    // a blend, which must not pass for an outside move.
    if (poseKnown_ && glm::length(p - writtenPosition_) <= 1e-5f &&
        AngleBetween(q, writtenRotation_) <= 1e-3f)
        return;
    // Both ends of the blend take the new pose, so an outside move shows as a jump and not a
    // glide. velocity_ is kept.
    position_ = fromPosition_ = writtenPosition_ = p;
    rotation_ = fromRotation_ = writtenRotation_ = q;
    poseKnown_ = true;
}

void CharacterMotor::WriteTransform(const glm::vec3& p, const glm::quat& q) {
    transform().setPositionAndRotation(p, q);
    // Read back instead of copying p and q, so that a difference made by the transform itself is
    // not taken for an outside move.
    writtenPosition_ = transform().position();
    writtenRotation_ = transform().rotation();
}

void CharacterMotor::SetPosition(const glm::vec3& position) {
    // Picks up an outside turn first; otherwise the write below would put a stale rotation_ back.
    AdoptTransform();
    position_ = fromPosition_ = position;
    WriteTransform(position_, rotation_);
}

void CharacterMotor::SetRotation(const glm::quat& rotation) {
    AdoptTransform();
    rotation_ = fromRotation_ = glm::normalize(rotation);
    WriteTransform(position_, rotation_);
}

void CharacterMotor::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    AdoptTransform();
    position_ = fromPosition_ = position;
    rotation_ = fromRotation_ = glm::normalize(rotation);
    WriteTransform(position_, rotation_);
}

void CharacterMotor::ForceUnground(float time) {
    // The longer time wins: asking for 0.05 s while 0.1 s is left changes nothing.
    ungroundTime_ = std::max(ungroundTime_, time);
}

bool CharacterMotor::ValidCollider(Collider& c) {
    if (auto* ctrl = CharacterController) return ctrl->IsColliderValidForCollisions(c);
    return true;
}

void CharacterMotor::FixedUpdate() {
    Step(world().time().deltaTime);
}

void CharacterMotor::Update() {
    if (!interpolate || !poseKnown_) return;
    const Time& t = world().time();
    if (t.fixedDeltaTime <= 0) return;
    // Shows the pose up to one step late: 0.005 s into a 0.02 s step gives 0.25, a quarter of the
    // way from the previous pose to the latest.
    const float alpha = std::clamp((t.time - t.fixedTime) / t.fixedDeltaTime, 0.f, 1.f);
    WriteTransform(glm::mix(fromPosition_, position_, alpha),
                   glm::slerp(fromRotation_, rotation_, alpha));
}

void CharacterMotor::Step(float deltaTime) {
    if (!physics_) physics_ = world().Get<PhysicsWorld>();
    AdoptTransform();
    inStep_ = true;
    // Saved before the probe replaces grounding_, because the probe's reach depends on whether the
    // last step ended on stable ground.
    lastGrounding_ = grounding_;
    fromPosition_ = position_;
    fromRotation_ = rotation_;

    if (auto* c = CharacterController) c->BeforeCharacterUpdate(deltaTime);

    // Built anew each step, so a changed layer mask applies from the next step on. Without a
    // physics world the motor still runs, but moves freely and finds no ground.
    std::optional<MotorQueries> queries;
    if (physics_)
        queries.emplace(*physics_, gameObject(), collidableLayers.value,
                        [this](Collider& c) { return ValidCollider(c); });
    const MotorQueries* q = queries ? &*queries : nullptr;
    const MotorCapsule capsule = Capsule();

    if (q) Depenetrate(*q, capsule);
    if (q) {
        ProbeGround(*q, capsule);
    } else {
        grounding_ = GroundingStatus{};
        grounding_.snappingPrevented = MustUnground();
    }

    if (auto* c = CharacterController) c->PostGroundingUpdate(deltaTime);

    if (auto* c = CharacterController) {
        // The controller works on a copy, so a bad value never reaches rotation_. A near-zero
        // quaternion is refused too, as it cannot be normalised.
        glm::quat rotation = rotation_;
        c->UpdateRotation(rotation, deltaTime);
        if (IsFinite(rotation) && glm::dot(rotation, rotation) > 1e-12f)
            rotation_ = glm::normalize(rotation);
        else
            world().log().Error(
                "[CharacterMotor] " + gameObject().name() +
                ": refused a non-finite rotation from the controller, keeping the last one");
    }
    bool moveAllowed = true;
    if (auto* c = CharacterController) {
        glm::vec3 velocity = velocity_;
        c->UpdateVelocity(velocity, deltaTime);
        if (IsFinite(velocity)) {
            velocity_ = velocity;
        } else {
            world().log().Error(
                "[CharacterMotor] " + gameObject().name() +
                ": refused a non-finite velocity from the controller, the body stays where it was");
            // Zeroed so the next step does not hand the controller a broken velocity to build on.
            velocity_ = glm::vec3(0);
            moveAllowed = false;
        }
    }

    if (moveAllowed) {
        if (q)
            Move(*q, capsule, deltaTime);
        else
            position_ += velocity_ * deltaTime;
    }
    if (q && discreteCollisionEvents) ReportDiscreteCollisions(*q, capsule);

    if (auto* c = CharacterController) c->AfterCharacterUpdate(deltaTime);

    // Counted down last, so a ForceUnground from a callback covers the rest of this step. With 0.1
    // s and steps of 0.02 s, a call from UpdateVelocity frees this Move and skips the next four
    // probes.
    ungroundTime_ = std::max(0.f, ungroundTime_ - deltaTime);
    WriteTransform(position_, rotation_);
    inStep_ = false;
}

void CharacterMotor::Depenetrate(const MotorQueries& q, const MotorCapsule& capsule) {
    // Out of everything and back to the skin's gap: a sweep that starts
    // closer than that may miss what it grazes.
    for (int i = 0; i < maxDecollisionIterations; ++i) {
        bool moved = false;
        // Inflating by the skin measures depth from the gap's outer edge: 0.004 from a wall with a
        // 0.01 skin gives 0.006, which restores the full gap.
        for (const Penetration& p : q.Overlaps(capsule, position_, rotation_, skinWidth)) {
            // Skips tiny depths, so resting contacts do not use up passes, and zero directions,
            // which give no way out.
            if (p.depth <= 1e-4f || glm::dot(p.direction, p.direction) < 0.5f) continue;
            position_ += p.direction * p.depth;
            moved = true;
        }
        if (!moved) break;
    }
}

// Judges the hit normal first, and if that is too steep, looks at the surfaces around the hit. A
// movement hit can gain only a step or ledge flag from them; a ground probe's hit can also become
// stable, with groundNormal set to the walkable surface instead of the edge.
HitStabilityReport CharacterMotor::EvaluateStability(const MotorQueries& q,
                                                     const MotorCapsule& capsule,
                                                     const glm::vec3& atPosition,
                                                     const glm::vec3& normal,
                                                     const glm::vec3& point, bool groundProbe,
                                                     glm::vec3* groundNormal) const {
    HitStabilityReport r;
    r.isStable = IsStableOnNormal(normal);
    if (groundNormal) *groundNormal = normal;
    if (r.isStable) return r;
    // Only a hit below the lower end sphere's centre can be an edge of
    // walkable ground (a ledge, the nose of a step).
    glm::vec3 bottom, top;
    capsule.Ends(atPosition, rotation_, bottom, top);
    // A tilted or lying capsule may have either end lowest.
    const float lowest = std::min(bottom.y, top.y);
    if (point.y >= lowest - 1e-4f) return r;
    const glm::vec3 axis = capsule.WorldCenter(atPosition, rotation_);
    // Zero when the hit lies straight under the axis; there is then no inside or outside, and the
    // side probes are skipped.
    const glm::vec3 out = SafeNormalize(Flatten(point - axis));
    RaycastHit h;
    if (glm::dot(out, out) > 0.5f) {
        // The surfaces just inside and just outside the hit.
        const float reach = (lowest - point.y) + kSideProbeReach;
        // With the sphere centre at 0.5 and the hit at 0.2, the reach is 0.35 and the probe ends
        // at 0.15. Inner means towards the axis, outer away from it.
        if (q.Probe(
                {point.x - out.x * kSideProbeOffset, lowest, point.z - out.z * kSideProbeOffset},
                -kWorldUp, reach, h)) {
            r.foundInnerNormal = true;
            r.innerNormal = h.normal;
        }
        if (q.Probe(
                {point.x + out.x * kSideProbeOffset, lowest, point.z + out.z * kSideProbeOffset},
                -kWorldUp, reach, h)) {
            r.foundOuterNormal = true;
            r.outerNormal = h.normal;
        }
    }
    const bool innerStable = r.foundInnerNormal && IsStableOnNormal(r.innerNormal);
    const bool outerStable = r.foundOuterNormal && IsStableOnNormal(r.outerNormal);
    // Walkable on exactly one side of the hit.
    r.ledgeDetected = innerStable != outerStable;
    r.distanceFromLedge = glm::length(Flatten(point - axis));
    if (!groundProbe) {
        // lowest minus the radius is the capsule's foot, so this compares the hit's height above
        // the foot with the step height.
        r.validStepDetected =
            outerStable && point.y - (lowest - capsule.radius) <= maxStepHeight + skinWidth;
        return r;
    }
    // Walkable ground right under the axis, within the probe's reach: the
    // capsule stands on it and merely touches an edge beside it.
    const float probe = lastGrounding_.isStableOnGround
                            ? std::max(groundSnapDistance, skinWidth * 2)
                            : skinWidth * 2;
    // Starts at the end sphere's centre, hence the added radius: with the defaults it looks 0.81
    // down after stable ground, 0.53 otherwise.
    if (q.Probe({axis.x, lowest, axis.z}, -kWorldUp, capsule.radius + probe + skinWidth, h) &&
        IsStableOnNormal(h.normal)) {
        r.isStable = true;
        if (groundNormal) *groundNormal = h.normal;
        return r;
    }
    // The axis hangs past the edge and the ground lies on the outer side: at the default 0.25, an
    // overhang of 0.2 still stands and 0.3 does not.
    if (outerStable && r.distanceFromLedge <= maxStableDistanceFromLedge) {
        r.isStable = true;
        if (groundNormal) *groundNormal = r.outerNormal;
    }
    return r;
}

void CharacterMotor::ProbeGround(const MotorQueries& q, const MotorCapsule& capsule) {
    GroundingStatus s;
    if (MustUnground()) {
        s.snappingPrevented = true;
        grounding_ = s;
        return;
    }
    // Must match the reach in EvaluateStability. It is short after a step without stable ground,
    // so a falling character is not pulled down from groundSnapDistance away.
    const float probe = lastGrounding_.isStableOnGround
                            ? std::max(groundSnapDistance, skinWidth * 2)
                            : skinWidth * 2;
    RaycastHit hit;
    if (q.Sweep(capsule, position_, rotation_, -kWorldUp, probe + skinWidth, hit)) {
        glm::vec3 groundNormal;
        HitStabilityReport r =
            EvaluateStability(q, capsule, position_, hit.normal, hit.point, true, &groundNormal);
        if (auto* c = CharacterController) c->OnGroundHit(*hit.collider, hit.normal, hit.point, r);
        if (auto* c = CharacterController)
            c->ProcessHitStabilityReport(*hit.collider, hit.normal, hit.point, position_, rotation_,
                                         r);
        s.foundAnyGround = true;
        // Read after both callbacks, so a change they make to the report decides both the
        // grounding and the snap.
        s.isStableOnGround = r.isStable;
        s.groundNormal = r.isStable ? groundNormal : hit.normal;
        s.groundPoint = hit.point;
        s.groundCollider = hit.collider;
        // Closes the distance down to the skin's gap: a hit at 0.15 lowers the capsule by 0.14.
        // Unstable ground is recorded but never snapped to.
        if (r.isStable) position_ -= kWorldUp * std::max(0.f, hit.distance - skinWidth);
    }
    grounding_ = s;
}

// Tries the climb as three sweeps, up, forward and down, and writes position_ only once all have
// succeeded, so a failed try leaves the pose untouched.
bool CharacterMotor::TryStepUp(const MotorQueries& q, const MotorCapsule& capsule,
                               const glm::vec3& horizontal) {
    const float len = glm::length(horizontal);
    if (len < 1e-5f || maxStepHeight <= skinWidth) return false;
    const glm::vec3 dir = horizontal / len;
    RaycastHit hit;
    // Up as far as the step height (or the ceiling) allows ...
    float up = maxStepHeight;
    if (q.Sweep(capsule, position_, rotation_, kWorldUp, up + skinWidth, hit))
        up = std::max(0.f, hit.distance - skinWidth);
    if (up <= skinWidth) return false;
    const glm::vec3 raised = position_ + kWorldUp * up;
    // ... forward by what is left of this step's move, at least far enough
    // to stand on the step ...
    const float want = std::max(len, capsule.radius * kMinStepDepth);
    float forward = want;
    if (q.Sweep(capsule, raised, rotation_, dir, want + skinWidth, hit))
        forward = std::clamp(hit.distance - skinWidth, 0.f, want);
    // Still blocked at the raised height, so the obstacle is taller than a step.
    if (forward < kMinMove) return false;
    const glm::vec3 ahead = raised + dir * forward;
    // ... and down onto flat enough ground no lower than where it started.
    if (!q.Sweep(capsule, ahead, rotation_, -kWorldUp, up + skinWidth * 2, hit)) return false;
    if (!IsStableOnNormal(hit.normal)) return false;
    // Raised 0.5 above a 0.01 gap, a step 0.3 high is met after 0.21; going down 0.2 leaves the
    // gap again.
    position_ = ahead - kWorldUp * std::max(0.f, hit.distance - skinWidth);
    return true;
}

void CharacterMotor::Move(const MotorQueries& q, const MotorCapsule& capsule, float deltaTime) {
    // While grounded, velocity is turned onto the surface at full length, so an upward (0, 5, 0)
    // on flat ground becomes zero. A jump therefore needs ForceUnground before this point.
    bool grounded = grounding_.isStableOnGround && !MustUnground();
    if (grounded) velocity_ = TangentOnSurface(velocity_, grounding_.groundNormal);
    glm::vec3 remaining = velocity_ * deltaTime;
    glm::vec3 lastNormal(0);
    bool hadHit = false;
    // Each pass sweeps, stops short of the hit and bends what is left of the move. Whatever
    // remains after the last pass is dropped.
    for (int i = 0; i < maxMovementIterations; ++i) {
        const float dist = glm::length(remaining);
        if (dist < kMinMove) break;
        const glm::vec3 dir = remaining / dist;
        RaycastHit hit;
        if (!q.Sweep(capsule, position_, rotation_, dir, dist + skinWidth, hit)) {
            position_ += remaining;
            break;
        }
        // For a move of 0.1 with a hit at 0.05, it travels 0.04 and keeps 0.06 to redirect. A hit
        // inside the skin gives no travel, not a step back.
        const float travel = std::clamp(hit.distance - skinWidth, 0.f, dist);
        position_ += dir * travel;
        remaining = dir * (dist - travel);

        HitStabilityReport r =
            EvaluateStability(q, capsule, position_, hit.normal, hit.point, false);
        Collider& hitCollider = *hit.collider;
        if (auto* c = CharacterController) c->OnMovementHit(hitCollider, hit.normal, hit.point, r);
        if (auto* c = CharacterController)
            c->ProcessHitStabilityReport(hitCollider, hit.normal, hit.point, position_, rotation_,
                                         r);

        glm::vec3 n = hit.normal;
        // Asked again here because a callback may just have called ForceUnground.
        if (r.isStable && !MustUnground()) {
            if (!grounding_.isStableOnGround) {
                // Landed during the move.
                grounding_.foundAnyGround = true;
                grounding_.isStableOnGround = true;
                grounding_.groundNormal = n;
                grounding_.groundPoint = hit.point;
                grounding_.groundCollider = &hitCollider;
            }
            if (grounded) {
                remaining = TangentOnSurface(remaining, n);
                velocity_ = TangentOnSurface(velocity_, n);
            } else {
                // A landing projects instead of turning: (3, -10, 0) onto flat ground leaves (3,
                // 0, 0), where keeping the length would turn the fall into running speed.
                remaining = ProjectOnPlane(remaining, n);
                if (glm::dot(velocity_, n) < 0) velocity_ = ProjectOnPlane(velocity_, n);
                grounded = true;
            }
        } else if (grounded && stepHandling && r.validStepDetected) {
            // The nose of a low step: roll up over it, keeping the walk.
            remaining = TangentOnSurface(remaining, n);
        } else if (grounded && stepHandling && TryStepUp(q, capsule, Flatten(remaining))) {
            // TryStepUp has used up the rest of the move, so the loop ends here with velocity_
            // unchanged.
            r.validStepDetected = true;
            break;
        } else {
            // A wall for a walker: blocked sideways, never climbed.
            if (grounded) {
                // Dropping the vertical part keeps a steep slope from lifting the walker. A
                // ceiling's straight-down normal flattens to zero and is kept as it is.
                const glm::vec3 flat = SafeNormalize(Flatten(n));
                if (glm::dot(flat, flat) > 0.5f) n = flat;
            }
            remaining = ProjectOnPlane(remaining, n);
            if (glm::dot(velocity_, n) < 0) velocity_ = ProjectOnPlane(velocity_, n);
            // In a crease between two surfaces, slide along their line.
            if (hadHit && glm::dot(remaining, lastNormal) < -kMinMove) {
                // Without this, two walls could pass the move back and forth until the passes run
                // out. Between upright walls the line is vertical, so a level move stops there.
                const glm::vec3 crease = SafeNormalize(glm::cross(lastNormal, n));
                remaining = crease * glm::dot(remaining, crease);
                velocity_ = crease * glm::dot(velocity_, crease);
            }
        }
        lastNormal = n;
        hadHit = true;
    }
}

void CharacterMotor::ReportDiscreteCollisions(const MotorQueries& q, const MotorCapsule& capsule) {
    // The move leaves a gap of one skin, so touched surfaces overlap only with a wider margin; two
    // skins reach them.
    for (const Penetration& p : q.Overlaps(capsule, position_, rotation_, skinWidth * 2))
        if (auto* c = CharacterController) c->OnDiscreteCollisionDetected(*p.collider);
}

}  // namespace eng
