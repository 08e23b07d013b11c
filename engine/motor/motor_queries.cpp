#include "motor/motor_queries.h"

#include "physics/collider.h"
#include "physics/physics_world.h"

namespace eng {
namespace {
// How many rejected colliders one sweep looks past before it gives up.
constexpr int kMaxRejectedHits = 4;
constexpr float kProbeRadius = 0.005f;
}  // namespace

bool MotorQueries::Accept(Collider* c) const {
    return c && (!filter_ || filter_(*c));
}

bool MotorQueries::SweepEnds(const glm::vec3& bottom, const glm::vec3& top, float radius,
                             const glm::vec3& direction, float distance, RaycastHit& hit) const {
    // The physics sweep ignores one object only; a collider the controller
    // rejects is looked past by sweeping again from just beyond it (a sweep
    // does not report the collider it starts in).
    float travelled = 0;
    for (int i = 0; i <= kMaxRejectedHits; ++i) {
        const glm::vec3 offset = direction * travelled;
        if (!physics_.SweepCapsule(bottom + offset, top + offset, radius, direction,
                                   distance - travelled, &hit, mask_, &self_))
            return false;
        if (Accept(hit.collider)) {
            hit.distance += travelled;
            return true;
        }
        travelled += hit.distance + radius * 0.5f;
        if (travelled >= distance) return false;
    }
    return false;
}

bool MotorQueries::Sweep(const MotorCapsule& capsule, const glm::vec3& position,
                         const glm::quat& rotation, const glm::vec3& direction, float distance,
                         RaycastHit& hit) const {
    if (!(distance > 0)) return false;
    glm::vec3 bottom, top;
    capsule.Ends(position, rotation, bottom, top);
    return SweepEnds(bottom, top, capsule.radius, direction, distance, hit);
}

bool MotorQueries::Probe(const glm::vec3& origin, const glm::vec3& direction, float distance,
                         RaycastHit& hit) const {
    if (!(distance > 0)) return false;
    return SweepEnds(origin, origin, kProbeRadius, direction, distance, hit);
}

std::vector<Penetration> MotorQueries::Overlaps(const MotorCapsule& capsule,
                                                const glm::vec3& position,
                                                const glm::quat& rotation, float inflate) const {
    glm::vec3 bottom, top;
    capsule.Ends(position, rotation, bottom, top);
    std::vector<Penetration> out =
        physics_.ComputePenetration(bottom, top, capsule.radius + inflate, mask_, &self_);
    std::erase_if(out, [this](const Penetration& p) { return !Accept(p.collider); });
    return out;
}

}  // namespace eng
