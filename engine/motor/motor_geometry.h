// The motor's capsule in the world: where its two end spheres sit for a
// given pose of the character.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

class CapsuleCollider;

struct MotorCapsule {
    float radius = 0.5f;
    float height = 2.f;         // end to end, caps included
    glm::vec3 center{0, 1, 0};  // in the character's local space
    glm::vec3 axis{0, 1, 0};    // local, unit

    // From a capsule collider (its radius, height, centre and direction).
    static MotorCapsule From(const CapsuleCollider& c);

    // Centres of the end spheres for the character at `position`, `rotation`.
    void Ends(const glm::vec3& position, const glm::quat& rotation, glm::vec3& bottom,
              glm::vec3& top) const;
    glm::vec3 WorldCenter(const glm::vec3& position, const glm::quat& rotation) const {
        return position + rotation * center;
    }
};

}  // namespace eng
