// Camera: the engine camera component the renderer draws through. Its pose
// is the object's transform; the lens is a vertical field of view with near
// and far planes. Conversions between world, viewport and screen follow
// CameraView (camera/camera_view.h).
#pragma once

#include <glm/glm.hpp>

#include "camera/camera_view.h"
#include "camera/ray.h"
#include "scene/component.h"

namespace eng {

class World;

class Camera : public Component {
    ENG_TYPE(Camera, Component)
  public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    int depthTextureMode = 0;  // 0 none, 1 depth

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;

    // The first enabled camera on an object tagged "MainCamera", else the
    // camera enabled first, else null. Cheap: the world keeps its enabled cameras.
    static Camera* main(World& world);

    // The screen size: set here, else the Input service's screen, else its default.
    int pixelWidth() const;
    int pixelHeight() const;
    // 0 x 0 goes back to following the Input service.
    void SetPixelSize(int width, int height);
    float aspect() const;

    // The current pose and lens, for the conversions below or for later use.
    CameraView view() const;

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const {
        return view().WorldToViewportPoint(world);
    }
    glm::vec3 ViewportToWorldPoint(const glm::vec3& vp) const {
        return view().ViewportToWorldPoint(vp);
    }
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const {
        return view().WorldToScreenPoint(world);
    }
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const {
        return view().ScreenToWorldPoint(screen);
    }
    glm::vec3 ViewportToScreenPoint(const glm::vec3& vp) const {
        return view().ViewportToScreenPoint(vp);
    }
    glm::vec3 ScreenToViewportPoint(const glm::vec3& s) const {
        return view().ScreenToViewportPoint(s);
    }
    Ray ScreenPointToRay(const glm::vec2& screen) const { return view().ScreenPointToRay(screen); }
    Ray ViewportPointToRay(const glm::vec2& vp) const { return view().ViewportPointToRay(vp); }

    static void Reflect(Fields<Camera>& f) {
        f("fieldOfView", &Camera::fieldOfView)("nearClipPlane", &Camera::nearClipPlane)(
            "farClipPlane", &Camera::farClipPlane)("depthTextureMode", &Camera::depthTextureMode);
    }

    void OnEnable() override;
    void OnDisable() override;

  private:
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
};

}  // namespace eng
