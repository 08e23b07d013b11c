/*
 * Pure conversions between world directions, orbit angles, swipes and stick values, with no state
 * kept between calls.
 */
#include "autoplay/autoplay_aim.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace autoplay {

// Direction (0, -1, 1) gives yaw 0 and pitch 45, looking down.
glm::vec2 AnglesAlong(const glm::vec3& dir, float pitchLimit) {
    const float flat = std::sqrt(dir.x * dir.x + dir.z * dir.z);
    const float yaw = glm::degrees(std::atan2(dir.x, dir.z));
    const float pitch = glm::degrees(std::atan2(-dir.y, flat));
    return {yaw, std::clamp(pitch, -pitchLimit, pitchLimit)};
}

// From 350 to 10 the raw difference is -340, which wraps to +20.
float DeltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d < -180.f) d += 360.f;
    return d;
}

glm::vec2 SwipeFor(glm::vec2 turn, glm::vec2 degreesPerScreen, glm::vec2 screen, float maxTurn) {
    turn = glm::clamp(turn, glm::vec2(-maxTurn), glm::vec2(maxTurn));
    glm::vec2 swipe(0);
    // Turning 90 degrees at 180 per screen of 1000 pixels takes 500. An axis that does not turn
    // gets no swipe.
    for (int i = 0; i < 2; ++i)
        if (degreesPerScreen[i] != 0) swipe[i] = turn[i] / degreesPerScreen[i] * screen[i];
    return swipe;
}

glm::vec2 StickAlong(const glm::vec3& worldDir, const glm::vec3& cameraForward) {
    glm::vec2 fwd(cameraForward.x, cameraForward.z);
    glm::vec2 dir(worldDir.x, worldDir.z);
    // Normalizing a vector of almost no length would give meaningless values.
    if (glm::length(fwd) < 1e-4f || glm::length(dir) < 1e-4f) return glm::vec2(0);
    fwd = glm::normalize(fwd);
    dir = glm::normalize(dir);
    // Right of a camera looking along +Z is +X (left-handed, Y up).
    const glm::vec2 right(fwd.y, -fwd.x);
    return {glm::dot(dir, right), glm::dot(dir, fwd)};
}

}  // namespace autoplay
