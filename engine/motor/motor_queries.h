// The physics questions a character motor asks, in its own terms: sweeps and
// overlaps of its capsule and short probes, all skipping the character's own
// colliders and triggers, limited to its layer mask, and skipping colliders
// its controller rejects.
#pragma once

#include <functional>
#include <vector>

#include "motor/motor_geometry.h"
#include "physics/physics_types.h"

namespace eng {

class Collider;
class Object;
class PhysicsWorld;

class MotorQueries {
  public:
    using Filter = std::function<bool(Collider&)>;

    MotorQueries(PhysicsWorld& physics, const Object& self, int layerMask, Filter filter)
        : physics_(physics), self_(self), mask_(layerMask), filter_(std::move(filter)) {}

    // First accepted hit of the capsule moved from its pose along `direction`
    // (unit) for `distance`.
    bool Sweep(const MotorCapsule& capsule, const glm::vec3& position, const glm::quat& rotation,
               const glm::vec3& direction, float distance, RaycastHit& hit) const;
    // First accepted hit of a thin probe from `origin` along `direction` (unit).
    bool Probe(const glm::vec3& origin, const glm::vec3& direction, float distance,
               RaycastHit& hit) const;
    // Accepted colliders the capsule (grown by `inflate`) overlaps, with the way out.
    std::vector<Penetration> Overlaps(const MotorCapsule& capsule, const glm::vec3& position,
                                      const glm::quat& rotation, float inflate = 0) const;

  private:
    bool Accept(Collider* c) const;
    bool SweepEnds(const glm::vec3& bottom, const glm::vec3& top, float radius,
                   const glm::vec3& direction, float distance, RaycastHit& hit) const;

    PhysicsWorld& physics_;
    const Object& self_;
    int mask_;
    Filter filter_;
};

}  // namespace eng
