// Small vector and rotation helpers for character movement: projections on
// planes, look rotations (left-handed, +Y up, +Z forward) and turning at a
// capped rate.
#pragma once

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

inline constexpr glm::vec3 kWorldUp{0, 1, 0};

inline glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& planeNormal) {
    return v - planeNormal * glm::dot(v, planeNormal);
}

// The vector with its vertical part removed.
inline glm::vec3 Flatten(const glm::vec3& v) {
    return {v.x, 0, v.z};
}

// `v` normalised, or zero when it is shorter than `epsilon`.
inline glm::vec3 SafeNormalize(const glm::vec3& v, float epsilon = 1e-5f) {
    float len = glm::length(v);
    return len > epsilon ? v / len : glm::vec3(0);
}

inline bool IsFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool IsFinite(const glm::quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Degrees between two directions (0 when either is zero).
inline float AngleBetween(const glm::vec3& a, const glm::vec3& b) {
    float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-8f || lb < 1e-8f) return 0;
    float c = std::clamp(glm::dot(a, b) / (la * lb), -1.f, 1.f);
    return glm::degrees(std::acos(c));
}

// Degrees between two rotations.
inline float AngleBetween(const glm::quat& a, const glm::quat& b) {
    float d = std::min(std::abs(glm::dot(a, b)), 1.f);
    return glm::degrees(2.f * std::acos(d));
}

// The rotation whose forward (+Z) is `forward` and whose up leans towards
// `up`. Identity for a zero forward; a forward along `up` picks world forward
// as the up hint instead.
inline glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = kWorldUp) {
    if (glm::dot(forward, forward) < 1e-12f) return glm::quat(1, 0, 0, 0);
    glm::vec3 dir = glm::normalize(forward);
    glm::vec3 hint = glm::dot(up, up) < 1e-12f ? kWorldUp : glm::normalize(up);
    if (std::abs(glm::dot(dir, hint)) > 0.9999f)
        hint = std::abs(dir.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::quatLookAtLH(dir, hint));
}

// Turns `from` towards `to` by at most `maxDegrees`, never overshooting.
inline glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    float angle = AngleBetween(from, to);
    if (angle <= maxDegrees || angle < 1e-4f) return to;
    return glm::normalize(glm::slerp(from, to, std::max(0.f, maxDegrees) / angle));
}

// `direction` turned onto the surface of `normal`, keeping its length and its
// heading about `up` (walking up or down a slope at the same speed).
inline glm::vec3 TangentOnSurface(const glm::vec3& direction, const glm::vec3& normal,
                                  const glm::vec3& up = kWorldUp) {
    float len = glm::length(direction);
    if (len < 1e-8f) return glm::vec3(0);
    glm::vec3 right = glm::cross(direction, up);
    glm::vec3 tangent = glm::cross(normal, right);
    if (glm::dot(tangent, tangent) < 1e-12f) return ProjectOnPlane(direction, normal);
    return glm::normalize(tangent) * len;
}

}  // namespace eng
