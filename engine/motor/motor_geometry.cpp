/*
 * Reduces a capsule collider to the motor's own description and places its end spheres for a given
 * pose.
 */
#include "motor/motor_geometry.h"

#include <algorithm>

#include "physics/capsule_collider.h"

namespace eng {

MotorCapsule MotorCapsule::From(const CapsuleCollider& c) {
    MotorCapsule m;
    m.radius = c.radius();
    m.height = c.height();
    m.center = c.center();
    m.axis = c.direction() == 0   ? glm::vec3(1, 0, 0)
             : c.direction() == 2 ? glm::vec3(0, 0, 1)
                                  : glm::vec3(0, 1, 0);
    return m;
}

void MotorCapsule::Ends(const glm::vec3& position, const glm::quat& rotation, glm::vec3& bottom,
                        glm::vec3& top) const {
    const glm::vec3 c = WorldCenter(position, rotation);
    const glm::vec3 a = rotation * axis;
    // Height 2 and radius 0.5 give 0.5 to each side. A height under twice the radius gives 0,
    // making the capsule a sphere.
    const float half = std::max(0.f, height * 0.5f - radius);
    bottom = c - a * half;
    top = c + a * half;
}

}  // namespace eng
