// What a character motor tells its controller about the surfaces it touches
// (how stable a hit is) and about the ground under the capsule.
#pragma once

#include <glm/glm.hpp>

namespace eng {

class Collider;

// The motor's verdict on one contact. The controller may change it (mark a
// contact stable, for instance) in the hit callbacks; the motor acts on the
// report as the controller leaves it.
struct HitStabilityReport {
    bool isStable = false;
    // The surfaces just inside and just outside the hit, seen from the
    // capsule's axis (found by short probes straight down on either side).
    bool foundInnerNormal = false;
    glm::vec3 innerNormal{0, 1, 0};
    bool foundOuterNormal = false;
    glm::vec3 outerNormal{0, 1, 0};
    // The hit is the edge of walkable ground with a drop on one side, and how
    // far the capsule's axis is from it horizontally.
    bool ledgeDetected = false;
    float distanceFromLedge = 0;
    // The hit is the nose of a step low enough to climb onto.
    bool validStepDetected = false;
};

// The result of one ground probe.
struct GroundingStatus {
    bool foundAnyGround = false;
    bool isStableOnGround = false;
    // The probe was skipped (ForceUnground) so nothing snapped the capsule down.
    bool snappingPrevented = false;
    glm::vec3 groundNormal{0, 1, 0};
    glm::vec3 groundPoint{0};
    Collider* groundCollider = nullptr;
};

}  // namespace eng
