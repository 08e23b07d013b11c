// CameraState: what a virtual camera asks of the real one (pose and field of
// view), and the blend between two of them.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

struct CameraState {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    float fieldOfView = 60;
};

// `t` 0 gives `a`, 1 gives `b`; the rotation takes the short way.
inline CameraState BlendStates(const CameraState& a, const CameraState& b, float t) {
    return {glm::mix(a.position, b.position, t), glm::slerp(a.rotation, b.rotation, t),
            a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t};
}

}  // namespace eng
