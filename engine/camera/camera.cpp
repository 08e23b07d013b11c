/*
 * Tracks a world's enabled cameras and turns a camera's transform, lens and screen size into a
 * CameraView, from which the matrices come. Enabling appends a camera to a list stored in the
 * World and disabling removes it; main() searches that list in order.
 */
#include "camera/camera.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/input.h"
#include "scene/object.h"
#include "scene/world.h"

namespace eng {

namespace {
// The world's enabled cameras, in the order they were enabled.
struct EnabledCameras {
    // Raw pointers, so each camera must leave through OnDisable before it is destroyed.
    std::vector<Camera*> list;
};
}  // namespace

void Camera::OnEnable() {
    EnabledCameras* cams = world().Get<EnabledCameras>();
    if (!cams) cams = &world().Add(std::make_shared<EnabledCameras>());
    cams->list.push_back(this);
}

void Camera::OnDisable() {
    if (EnabledCameras* cams = world().Get<EnabledCameras>()) std::erase(cams->list, this);
}

// Built afresh on each call, so a kept copy does not follow later changes.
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
    const EnabledCameras* cams = world.Get<EnabledCameras>();
    if (!cams || cams->list.empty()) return nullptr;
    for (Camera* c : cams->list)
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return cams->list.front();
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

// Each side is handled alone: (1920, 0) fixes the width and lets the height follow Input. Negative
// values count as 0.
void Camera::SetPixelSize(int width, int height) {
    pixelWidth_ = width > 0 ? width : 0;
    pixelHeight_ = height > 0 ? height : 0;
}

float Camera::aspect() const {
    int h = pixelHeight();
    // A zero height gives 1 to avoid dividing by zero.
    return h > 0 ? float(pixelWidth()) / float(h) : 1.f;
}

}  // namespace eng
