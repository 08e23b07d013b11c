// CameraView: the projection of one camera pose, without any scene: view and
// projection matrices and the conversions between world, viewport (0..1 from
// the bottom-left, z = distance along the view direction) and screen pixels
// (origin bottom-left). Left-handed: +Z forward, +X right, +Y up on screen.
// View space keeps the world's handedness (+Z forward); the projection is
// the OpenGL one (clip depth -1..1, w = view depth).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "camera/ray.h"

namespace eng {

struct CameraView {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    glm::vec2 pixelSize{1, 1};

    float aspect() const { return pixelSize.y > 0 ? pixelSize.x / pixelSize.y : 1.f; }
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    // From the near plane through the point, away from the camera.
    Ray ViewportPointToRay(const glm::vec2& viewport) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;
};

}  // namespace eng
