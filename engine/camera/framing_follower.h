// FramingFollower: the body stage of a virtual camera. It keeps the follow
// target `cameraDistance` in front of the camera, along the camera's own
// forward, at the screen position (screenX, screenY); the rotation comes
// from elsewhere (a controller, or the look-at target). Sits on the virtual
// camera's object.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "scene/component.h"

namespace eng {

class FramingFollower : public Component {
    ENG_TYPE(FramingFollower, Component)
  public:
    float cameraDistance = 10;
    // Where the target appears, in viewport units (0.5, 0.5 is the centre).
    float screenX = 0.5f;
    float screenY = 0.5f;
    // Added to the target's position, in the target's own axes (aim at the chest, not the feet).
    glm::vec3 trackedObjectOffset{0};
    // Roughly the seconds to catch up with a moving target, per camera axis (0: at once).
    float xDamping = 0;
    float yDamping = 0;
    float zDamping = 0;

    // The camera position that frames `followPoint` for that rotation and lens.
    glm::vec3 DesiredPosition(const glm::vec3& followPoint, const glm::quat& cameraRotation,
                              float fieldOfView, float aspect) const;
    // One damped step from `current` towards `desired` over `dt` seconds.
    glm::vec3 Damp(const glm::vec3& current, const glm::vec3& desired,
                   const glm::quat& cameraRotation, float dt) const;

    static void Reflect(Fields<FramingFollower>& f) {
        f("cameraDistance", &FramingFollower::cameraDistance)("screenX", &FramingFollower::screenX)(
            "screenY", &FramingFollower::screenY)("trackedObjectOffset",
                                                  &FramingFollower::trackedObjectOffset)(
            "xDamping", &FramingFollower::xDamping)("yDamping", &FramingFollower::yDamping)(
            "zDamping", &FramingFollower::zDamping);
    }
};

// The share of a gap closed in `dt` seconds with `damping` seconds of lag
// (1% of the gap is left after `damping` seconds).
float DampFactor(float damping, float dt);

}  // namespace eng
