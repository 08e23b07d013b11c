#include "camera/camera.h"

#include "platform/input.h"
#include "scene/object.h"
#include "scene/world.h"

namespace eng {

CameraView Camera::view() const {
    CameraView v;
    v.position = transform().position();
    v.rotation = transform().rotation();
    v.fieldOfView = fieldOfView;
    v.nearClip = nearClipPlane;
    v.farClip = farClipPlane;
    v.pixelSize = {float(pixelWidth()), float(pixelHeight())};
    return v;
}

glm::mat4 Camera::viewMatrix() const {
    return view().viewMatrix();
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    return view().projectionMatrix(aspect);
}

Camera* Camera::main(World& world) {
    Camera* first = nullptr;
    for (Camera* c : world.FindObjectsOfType<Camera>()) {
        if (!c->enabled()) continue;
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

int Camera::pixelWidth() const {
    if (pixelWidth_ > 0) return pixelWidth_;
    if (auto* in = world().Get<Input>()) return in->screenWidth;
    return Input{}.screenWidth;
}

int Camera::pixelHeight() const {
    if (pixelHeight_ > 0) return pixelHeight_;
    if (auto* in = world().Get<Input>()) return in->screenHeight;
    return Input{}.screenHeight;
}

void Camera::SetPixelSize(int width, int height) {
    pixelWidth_ = width > 0 ? width : 0;
    pixelHeight_ = height > 0 ? height : 0;
}

float Camera::aspect() const {
    int h = pixelHeight();
    return h > 0 ? float(pixelWidth()) / float(h) : 1.f;
}

}  // namespace eng
