// VirtualCamera: one way of looking at the scene, with a priority. The
// CameraBrain shows the active virtual camera of highest priority (the most
// recently activated among equals) and blends when that changes. A virtual
// camera is active while its object is active and the component enabled.
//
// Each frame (Stage::Cameras) it works out its pose:
//  - with a follow target and a FramingFollower on the same object, it sits
//    `cameraDistance` behind the target along its own forward;
//  - with a look-at target it turns to face it (after placing the body);
//  - otherwise it keeps the pose of its transform (set by a controller).
// The pose is written back into its transform; a NoiseStage on the same
// object adds its wobble to what the brain receives, not to the transform.
#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

#include "camera/camera_state.h"
#include "camera/framing_follower.h"
#include "camera/noise_stage.h"
#include "scene/component.h"
#include "scene/ref_fields.h"

namespace eng {

struct LensSettings {
    float fieldOfView = 60;  // vertical, degrees
};
inline void to_json(nlohmann::json& j, const LensSettings& l) {
    j = nlohmann::json{{"fieldOfView", l.fieldOfView}};
}
inline void from_json(const nlohmann::json& j, LensSettings& l) {
    l.fieldOfView = j.value("fieldOfView", LensSettings{}.fieldOfView);
}

class VirtualCamera : public Component {
    ENG_TYPE(VirtualCamera, Component)
  public:
    int priority = 10;
    Ref<Object> follow;
    Ref<Object> lookAt;
    LensSettings lens;
    // Roughly the seconds the aim lags behind the look-at target (0: none).
    float lookAtDamping = 0;

    // The stages on this object (null when missing or disabled).
    FramingFollower* framing() const;
    NoiseStage* noise() const;

    // The pose worked out this frame, without noise, and with it.
    const CameraState& state() const { return state_; }
    const CameraState& noisyState() const { return noisy_; }
    // Shown by a brain (alone or as the target of a blend).
    bool isLive() const { return live_; }

    // Counts as the most recently activated among cameras of its priority.
    void Prioritize();
    // Forget the previous pose: the next update skips damping (after a teleport).
    void InvalidateState() { stateValid_ = false; }
    std::uint64_t activationOrder() const { return activation_; }

    // The camera system's step: works out this frame's pose.
    void UpdateState(float dt, float aspect);
    void SetLive(bool live) { live_ = live; }

    static void Reflect(Fields<VirtualCamera>& f) {
        f("priority", &VirtualCamera::priority)("follow", &VirtualCamera::follow)(
            "lookAt", &VirtualCamera::lookAt)("lens", &VirtualCamera::lens)(
            "lookAtDamping", &VirtualCamera::lookAtDamping);
    }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class CameraSystem;
    CameraState state_;
    CameraState noisy_;
    bool stateValid_ = false;
    bool live_ = false;
    std::uint64_t activation_ = 0;
};

}  // namespace eng
