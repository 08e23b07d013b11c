/*
 * Moves the object of a brain to follow the live virtual camera, blending when that camera
 * changes. The camera system calls Step once per frame with the camera to show; Step picks a blend
 * rule, advances the blend and passes the result to Write. Write also remembers that result, and
 * the next interrupted blend starts from it.
 */
#include "camera/camera_brain.h"

#include "camera/camera.h"
#include "camera/camera_system.h"
#include "camera/virtual_camera.h"
#include "scene/object.h"
#include "scene/world.h"

namespace eng {

namespace {
bool Any(const std::string& name) {
    return name.empty() || name == "*";
}
}  // namespace

void CameraBrain::OnEnable() {
    CameraSystem::Install(world()).Add(this);
}

void CameraBrain::OnDisable() {
    if (auto* sys = world().Get<CameraSystem>()) sys->Remove(this);
}

VirtualCamera* CameraBrain::activeVirtualCamera() const {
    return active_.get();
}

VirtualCamera* CameraBrain::blendingFrom() const {
    VirtualCamera* v = blending_ ? from_.get() : nullptr;
    return v && v->isActiveAndEnabled() ? v : nullptr;
}

// Linear time, before easing: 0.1 s into a 0.5 s blend gives 0.2.
float CameraBrain::blendProgress() const {
    return blending_ && blendTime_ > 0 ? blendElapsed_ / blendTime_ : 1.f;
}

CameraBlendRule CameraBrain::BlendFor(const VirtualCamera* from, const VirtualCamera* to) const {
    const std::string fromName = from ? from->name() : std::string();
    const std::string toName = to ? to->name() : std::string();
    // The most specific rule wins: both names, then one, then neither.
    const CameraBlendRule* best = nullptr;
    int bestScore = -1;
    for (const auto& r : customBlends) {
        const bool fromOk = Any(r.from) || r.from == fromName;
        const bool toOk = Any(r.to) || r.to == toName;
        if (!fromOk || !toOk) continue;
        // A named `from` counts 2 and a named `to` counts 1, so a rule naming only the source
        // beats one naming only the target. On equal scores the earlier rule stays, because a
        // later one must score strictly higher.
        const int score = (Any(r.from) ? 0 : 2) + (Any(r.to) ? 0 : 1);
        if (score > bestScore) {
            best = &r;
            bestScore = score;
        }
    }
    if (best) return *best;
    return CameraBlendRule{"", "", defaultBlendTime, defaultBlendEase};
}

void CameraBrain::Step(float dt, VirtualCamera* live) {
    // With no live camera, the last pose and the active camera are kept.
    if (!live) return;
    VirtualCamera* prev = active_.get();
    if (live != prev) {
        const CameraBlendRule rule = BlendFor(prev, live);
        // Before the first Write there is no view to blend from, so the first camera cuts in even
        // if its rule has a time.
        if (hasOutput_ && rule.time > 0) {
            // Out of an interrupted blend (or a camera that is gone) from where the
            // view is now; out of a camera that is still running, from its live pose.
            if (blending_ || !prev || !prev->isActiveAndEnabled())
                from_.reset();
            else
                from_ = RefOf(prev);
            fromFrozen_ = output_;
            blending_ = true;
            blendTime_ = rule.time;
            blendElapsed_ = 0;
            blendEase_ = rule.ease;
        } else {
            blending_ = false;
            from_.reset();
        }
        // Set before the event is sent, so listeners that ask for the active camera get the new
        // one.
        active_ = RefOf(live);
        cameraActivated.Invoke(live, prev);
        // A listener may have switched cameras off; the view follows next frame.
        if (!live->isActiveAndEnabled()) return;
    }
    CameraState out = live->noisyState();
    if (blending_) {
        blendElapsed_ += dt;
        if (blendElapsed_ >= blendTime_) {
            blending_ = false;
            from_.reset();
        } else {
            // Refreshing the stored pose each frame follows a moving source. If the source is
            // switched off mid-blend, its last pose remains as the start.
            if (VirtualCamera* src = from_.get(); src && src->isActiveAndEnabled())
                fromFrozen_ = src->noisyState();
            out = BlendStates(fromFrozen_, out, Evaluate(blendEase_, blendElapsed_ / blendTime_));
        }
    }
    Write(out);
}

void CameraBrain::Write(const CameraState& s) {
    transform().setPositionAndRotation(s.position, s.rotation);
    if (auto* cam = gameObject().GetComponentInChildren<Camera>()) cam->fieldOfView = s.fieldOfView;
    output_ = s;
    hasOutput_ = true;
}

}  // namespace eng
