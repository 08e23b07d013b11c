/*
 * Converts points between world, viewport and screen space from the fields of the view alone, with
 * no cached matrices. The point conversions work out the perspective from the field of view and
 * aspect instead of multiplying by the matrices, and the screen versions pass through viewport
 * space. Rays start from the same inverse conversion.
 */
#include "camera/camera_view.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace eng {

namespace {
// Keeps points on the camera plane finite (they project to infinity).
float SafeDepth(float z) {
    constexpr float kMin = 1e-6f;
    if (std::abs(z) >= kMin) return z;
    // The sign survives, so a point just behind the camera still projects mirrored; z = 0 counts
    // as in front.
    return z < 0 ? -kMin : kMin;
}
}  // namespace

glm::mat4 CameraView::viewMatrix() const {
    // The inverse of the pose: shift by -position first, then turn back. The conjugate equals the
    // inverse only for a unit quaternion, hence the normalize.
    return glm::mat4_cast(glm::conjugate(glm::normalize(rotation))) *
           glm::translate(glm::mat4(1), -position);
}

glm::mat4 CameraView::projectionMatrix(float aspect) const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

glm::vec3 CameraView::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec3 v = glm::conjugate(glm::normalize(rotation)) * (world - position);
    const float t = std::tan(glm::radians(fieldOfView) / 2);
    const float z = SafeDepth(v.z);
    // At 90 degrees t is 1, so with aspect 1 a view point (5, 0, 10) gets x = 0.5 + 0.5 * 5 / 10 =
    // 0.75. The returned z is the real depth, not the clamped one.
    return {0.5f + 0.5f * v.x / (z * t * aspect()), 0.5f + 0.5f * v.y / (z * t), v.z};
}

glm::vec3 CameraView::ViewportToWorldPoint(const glm::vec3& vp) const {
    const float t = std::tan(glm::radians(fieldOfView) / 2);
    const glm::vec3 v{(vp.x * 2 - 1) * vp.z * t * aspect(), (vp.y * 2 - 1) * vp.z * t, vp.z};
    return position + glm::normalize(rotation) * v;
}

glm::vec3 CameraView::ViewportToScreenPoint(const glm::vec3& vp) const {
    return {vp.x * pixelSize.x, vp.y * pixelSize.y, vp.z};
}

glm::vec3 CameraView::ScreenToViewportPoint(const glm::vec3& s) const {
    // An axis without pixels gives 0 instead of a division by zero.
    return {pixelSize.x > 0 ? s.x / pixelSize.x : 0, pixelSize.y > 0 ? s.y / pixelSize.y : 0, s.z};
}

glm::vec3 CameraView::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 CameraView::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray CameraView::ViewportPointToRay(const glm::vec2& vp) const {
    Ray r;
    r.origin = ViewportToWorldPoint({vp.x, vp.y, nearClip});
    glm::vec3 d = r.origin - position;
    // A near clip of 0 puts the origin on the camera itself, which leaves nothing to normalize.
    r.direction =
        glm::dot(d, d) > 0 ? glm::normalize(d) : glm::normalize(rotation) * glm::vec3(0, 0, 1);
    return r;
}

Ray CameraView::ScreenPointToRay(const glm::vec2& screen) const {
    glm::vec3 vp = ScreenToViewportPoint({screen.x, screen.y, 0});
    return ViewportPointToRay({vp.x, vp.y});
}

}  // namespace eng
