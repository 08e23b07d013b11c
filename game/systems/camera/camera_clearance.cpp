/*
 * Converts a world-space sweep into a distance in the caller's own units. Step remembers its last
 * result and whether that was shortened, and this memory decides between snapping and easing on
 * the next call.
 */
#include "camera/camera_clearance.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "combat/combat_layers.h"
#include "physics/layer_mask.h"
#include "physics/physics_world.h"
#include "scene/world.h"

int CameraClearance::SolidMask() {
    int mask = eng::LayerMask::kDefaultRaycastLayers;
    for (int layer : {CombatLayers::kPlayer, CombatLayers::kEnemy, CombatLayers::kProjectile,
                      CombatLayers::kKillFloor})
        mask &= ~(1 << layer);
    return mask;
}

float CameraClearance::Step(eng::World& world, const eng::Object* followed, const glm::vec3& from,
                            const glm::vec3& outward, float baseDistance, float dt) {
    // With an outward length of 2 and a baseDistance of 4 the sweep covers 8 units, and a hit at 3
    // gives 3 / 2 = 1.5.
    const float perUnit = glm::length(outward);
    float target = baseDistance;
    auto* physics = world.Get<eng::PhysicsWorld>();
    if (physics && perUnit > 1e-5f && baseDistance > kMinDistance) {
        eng::RaycastHit hit;
        // The followed body and what it carries never block its own view.
        if (physics->SweepCapsule(from, from, kRadius, outward / perUnit, baseDistance * perUnit,
                                  &hit, SolidMask(), followed))
            target = std::max(kMinDistance, hit.distance / perUnit);
    }
    target = std::min(target, baseDistance);
    // In at once (never through the wall for a frame), out gently.
    if (!_pulled || _current < 0 || target <= _current)
        _current = target;
    else
        _current += (target - _current) * std::clamp(dt * kEaseOut, 0.f, 1.f);
    // Easing from 2 towards 4 with dt 0.1 covers 0.3 of the gap, reaching 2.6, and such shares
    // alone only approach the goal. The small margin ends the pulled state, after which the next
    // step snaps to its target.
    _pulled = _current < baseDistance - 1e-3f;
    return _current;
}
