// CameraBrain: sits on the object of the engine Camera and drives it from
// the virtual cameras: the live one is the active virtual camera of highest
// priority; when it changes, the pose and field of view blend from what was
// shown to the new one (default 0.5 s, ease in-out; per-pair rules by
// name). The result, noise included, goes into this object's transform and
// the field of view of the Camera on this object or below it, at
// Stage::Cameras. (With the Camera on a child, the child can be shaken
// locally without the brain undoing it.) The switching frame already
// advances the blend by that frame's time.
#pragma once

#include <vector>

#include "camera/camera_blend.h"
#include "camera/camera_state.h"
#include "events/event.h"
#include "scene/component.h"
#include "scene/ref.h"

namespace eng {

class VirtualCamera;

class CameraBrain : public Component {
    ENG_TYPE(CameraBrain, Component)
  public:
    float defaultBlendTime = 0.5f;
    Ease defaultBlendEase = Ease::InOutSine;
    std::vector<CameraBlendRule> customBlends;
    // Blends and damping in real time (they go on while the game is paused).
    bool useUnscaledTime = false;

    // (new live camera, previous one or null) when the live camera changes.
    Event<VirtualCamera*, VirtualCamera*> cameraActivated;

    VirtualCamera* activeVirtualCamera() const;
    // The camera a running blend comes from, while it is still active.
    VirtualCamera* blendingFrom() const;
    bool isBlending() const { return blending_; }
    // 0..1 through the current blend (1 when not blending).
    float blendProgress() const;
    // What was last written to the camera.
    const CameraState& output() const { return output_; }
    // The blend that applies between two cameras (by object name).
    CameraBlendRule BlendFor(const VirtualCamera* from, const VirtualCamera* to) const;

    // The camera system's step.
    void Step(float dt, VirtualCamera* live);

    static void Reflect(Fields<CameraBrain>& f) {
        f("defaultBlendTime", &CameraBrain::defaultBlendTime)("defaultBlendEase",
                                                              &CameraBrain::defaultBlendEase)(
            "customBlends", &CameraBrain::customBlends)("useUnscaledTime",
                                                        &CameraBrain::useUnscaledTime);
    }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Write(const CameraState& s);

    Ref<VirtualCamera> active_;
    Ref<VirtualCamera> from_;  // blending out of a camera that may still move
    CameraState fromFrozen_;   // or out of a fixed pose (an interrupted blend, a gone camera)
    CameraState output_;
    bool hasOutput_ = false;
    bool blending_ = false;
    float blendTime_ = 0;
    float blendElapsed_ = 0;
    Ease blendEase_ = Ease::InOutSine;
};

}  // namespace eng
