// Where an off-screen waypoint goes on the screen: over its target when the
// target is in view, else on the screen's edge (inset by a margin) in the
// direction of the target, with the angle an arrow there points at.
#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "camera/camera_view.h"

struct WaypointPlacement {
    bool onScreen = false;
    // Screen pixels from the bottom-left.
    glm::vec2 screen{0};
    // Degrees, counter-clockwise from the screen's +X (90: straight up).
    float angle = 0;
};

// `margin` in screen pixels. A target behind the camera points the way it
// lies (left, right, up, down), never mirrored; right behind, straight down.
WaypointPlacement PlaceWaypoint(const eng::CameraView& view, const glm::vec3& point, float margin);

// Arrows on the same edge closer than `gap` pixels move apart along it (a
// later one makes room past an earlier one), staying within the margin.
void SpreadAlongEdges(std::vector<WaypointPlacement>& placements, glm::vec2 screenSize,
                      float margin, float gap);
