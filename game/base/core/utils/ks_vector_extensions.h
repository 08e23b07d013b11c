// KsVectorExtensions: small copies-with-a-change of glm vectors, mostly to lay
// 3D directions and stick input onto the horizontal (XZ) plane.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace KsVectorExtensions {

// (x, 0, z): projected onto the ground plane, length left as it falls.
inline glm::vec3 ToFlattened(const glm::vec3& that) {
    return {that.x, 0.f, that.z};
}
// (x, 0, y): a 2D stick value laid onto the ground plane.
inline glm::vec3 ToFlatVector3XZ(const glm::vec2& that) {
    return {that.x, 0.f, that.y};
}
// (x, z): the ground-plane part of a 3D vector.
inline glm::vec2 ToFlatVector2(const glm::vec3& that) {
    return {that.x, that.z};
}

inline glm::vec3 SetX(glm::vec3 that, float x) {
    that.x = x;
    return that;
}
inline glm::vec3 SetY(glm::vec3 that, float y) {
    that.y = y;
    return that;
}
inline glm::vec3 SetZ(glm::vec3 that, float z) {
    that.z = z;
    return that;
}
inline glm::vec2 SetX(glm::vec2 that, float x) {
    that.x = x;
    return that;
}
inline glm::vec2 SetY(glm::vec2 that, float y) {
    that.y = y;
    return that;
}

}  // namespace KsVectorExtensions
