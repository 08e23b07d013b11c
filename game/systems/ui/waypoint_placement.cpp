#include "ui/waypoint_placement.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

WaypointPlacement PlaceWaypoint(const eng::CameraView& view, const glm::vec3& point, float margin) {
    WaypointPlacement out;
    const glm::vec2 size = view.pixelSize;
    const glm::vec2 centre = size * 0.5f;
    // View space: +X right, +Y up, +Z forward.
    const glm::vec3 local = glm::inverse(view.rotation) * (point - view.position);
    const float tanHalf = std::tan(glm::radians(view.fieldOfView) * 0.5f);
    // Pixels per unit of (x / depth) and (y / depth).
    const glm::vec2 focal(centre.y / tanHalf, centre.y / tanHalf);
    constexpr float kEps = 1e-4f;
    if (local.z > kEps) {
        const glm::vec2 s = centre + glm::vec2(local.x, local.y) / local.z * focal;
        if (s.x >= 0 && s.y >= 0 && s.x <= size.x && s.y <= size.y) {
            out.onScreen = true;
            out.screen = s;
            out.angle = -90;
            return out;
        }
    }
    // Off the screen: the direction from the centre, unmirrored behind the camera.
    glm::vec2 d = glm::vec2(local.x, local.y) / std::max(std::abs(local.z), kEps) * focal;
    if (glm::length(d) < kEps) d = glm::vec2(0, -1);
    const glm::vec2 half = glm::max(centre - glm::vec2(margin), glm::vec2(0));
    const float tx = std::abs(d.x) > kEps ? half.x / std::abs(d.x) : INFINITY;
    const float ty = std::abs(d.y) > kEps ? half.y / std::abs(d.y) : INFINITY;
    out.screen = centre + d * std::min(tx, ty);
    out.angle = glm::degrees(std::atan2(d.y, d.x));
    return out;
}
