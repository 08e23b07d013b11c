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

namespace {
// 0 left, 1 right, 2 bottom, 3 top; -1 on screen.
int EdgeOf(const WaypointPlacement& p, glm::vec2 size, float margin) {
    if (p.onScreen) return -1;
    if (std::abs(p.screen.x - margin) < 0.5f) return 0;
    if (std::abs(p.screen.x - (size.x - margin)) < 0.5f) return 1;
    return p.screen.y < size.y * 0.5f ? 2 : 3;
}
}  // namespace

void SpreadAlongEdges(std::vector<WaypointPlacement>& placements, glm::vec2 screenSize,
                      float margin, float gap) {
    for (size_t i = 0; i < placements.size(); ++i) {
        WaypointPlacement& p = placements[i];
        const int edge = EdgeOf(p, screenSize, margin);
        if (edge < 0) continue;
        // Along the edge: y on the sides, x on the top and bottom.
        const int axis = edge < 2 ? 1 : 0;
        const float hi = screenSize[axis] - margin;
        for (size_t j = 0; j < i; ++j) {
            const WaypointPlacement& q = placements[j];
            if (EdgeOf(q, screenSize, margin) != edge) continue;
            if (std::abs(p.screen[axis] - q.screen[axis]) >= gap) continue;
            // Past the earlier one, or before it when there is no room.
            p.screen[axis] =
                q.screen[axis] + gap <= hi ? q.screen[axis] + gap : q.screen[axis] - gap;
        }
        p.screen[axis] = std::clamp(p.screen[axis], margin, hi);
    }
}
