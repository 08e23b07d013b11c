/*
 * Finds where a camera must stand to hold a target at a chosen screen spot, and eases it there
 * with exponential damping.
 */
#include "camera/framing_follower.h"

#include <cmath>

namespace eng {

float DampFactor(float damping, float dt) {
    // Tested before dt, so zero damping snaps even in a step of no length.
    if (damping <= 0) return 1;
    if (dt <= 0) return 0;
    constexpr float kLn100 = 4.60517019f;
    // With dt equal to damping, exp(-ln 100) leaves 0.01 of the gap; two half steps leave 0.1 *
    // 0.1, the same, so the frame rate does not change the lag.
    return 1 - std::exp(-kLn100 * dt / damping);
}

glm::vec3 FramingFollower::DesiredPosition(const glm::vec3& followPoint, const glm::quat& rot,
                                           float fov, float aspect) const {
    const float d = cameraDistance;
    const float t = std::tan(glm::radians(fov) / 2);
    // The target's place in camera space, then the camera pulled back from it.
    const glm::vec3 local{(screenX * 2 - 1) * d * t * aspect, (screenY * 2 - 1) * d * t, d};
    return followPoint - rot * local;
}

glm::vec3 FramingFollower::Damp(const glm::vec3& current, const glm::vec3& desired,
                                const glm::quat& rot, float dt) const {
    // In camera axes, so each can lag by its own damping.
    const glm::vec3 gap = glm::inverse(rot) * (desired - current);
    const glm::vec3 step{gap.x * DampFactor(xDamping, dt), gap.y * DampFactor(yDamping, dt),
                         gap.z * DampFactor(zDamping, dt)};
    return current + rot * step;
}

}  // namespace eng
