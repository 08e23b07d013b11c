// Plain values the physics service hands out: hits, contacts, collisions,
// bounds and the small enums of its API.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

class Collider;
class Rigidbody;
class Object;

// How AddForce changes a body: Force and Acceleration act over the step
// (Acceleration ignores the mass); Impulse and VelocityChange act at once.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Whether a query reports trigger colliders.
enum class QueryTriggers { Ignore, Collide };

// Axis locks of a rigidbody (bit flags).
enum RigidbodyConstraints : int {
    kConstraintsNone = 0,
    kFreezePositionX = 1 << 1,
    kFreezePositionY = 1 << 2,
    kFreezePositionZ = 1 << 3,
    kFreezeRotationX = 1 << 4,
    kFreezeRotationY = 1 << 5,
    kFreezeRotationZ = 1 << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

// An axis-aligned box in world space.
struct Bounds {
    glm::vec3 center{0};
    glm::vec3 extents{0};  // half the size
    glm::vec3 size() const { return extents * 2.f; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    bool Contains(const glm::vec3& p) const {
        return glm::all(glm::lessThanEqual(glm::abs(p - center), extents));
    }
    bool Intersects(const Bounds& o) const {
        return glm::all(glm::lessThanEqual(glm::abs(o.center - center), extents + o.extents));
    }
};

struct RaycastHit {
    glm::vec3 point{0};
    glm::vec3 normal{0};  // of the surface hit, facing the caster
    float distance = 0;   // along the ray or sweep
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's attached rigidbody, if any
    Object* object = nullptr;        // the collider's object
};

struct ContactPoint {
    glm::vec3 point{0};
    glm::vec3 normal{0};   // from the other collider towards this one
    float separation = 0;  // negative when penetrating
    float impulse = 0;     // applied along the normal this step
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// One solid contact between two colliders, as seen by one of them. Valid only
// during the callback that receives it.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // its attached rigidbody, if any
    Object* gameObject = nullptr;    // its object
    Collider* thisCollider = nullptr;
    std::vector<ContactPoint> contacts;  // empty on exit
    glm::vec3 relativeVelocity{0};       // other's velocity minus this one's, before the step
    glm::vec3 impulse{0};                // total impulse applied to this side this step
    size_t contactCount() const { return contacts.size(); }
};

// How far and which way a query shape must move to stop overlapping one collider.
struct Penetration {
    Collider* collider = nullptr;
    glm::vec3 direction{0};  // unit, pushes the query shape out
    float depth = 0;
};

}  // namespace eng
