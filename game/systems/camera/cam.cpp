/*
 * Drives the third-person view by switching virtual cameras on and off and by changing the orbit
 * camera's lens and noise. Awake records the rest position and the base field of view, which
 * shakes and speed ramps later return to, so it has to run before either. Start then ties the
 * virtual cameras to the player. The two speed ramps are callbacks that reschedule themselves, and
 * starting one cancels the other's pending step.
 */
#include "camera/cam.h"

#include "core/utils/ks_scene_object_extensions.h"
#include "player/player_tps.h"
#include "scene/object.h"
#include "tween/transform_tweens.h"
#include "tween/tween_system.h"

namespace {

// The player's point ahead that the lock and cutscene cameras look at: its
// anchor field, else a child of that name (none: they keep their rotation).
eng::Object* ForwardAnchorOf(const PlayerTPS& p) {
    if (eng::Object* a = p.forwardAnchor.get()) return a;
    return KsSceneObjectExtensions::GetChildObjectByNameRec(p.gameObject(), "ForwardAnchor", false);
}

void SetVCamActive(const eng::Ref<eng::VirtualCamera>& v, bool on) {
    if (eng::VirtualCamera* c = v.get()) c->gameObject().SetActive(on);
}

}  // namespace

void CamTPS::Awake() {
    Cam::Awake();
    setCam(eng::RefOf(this));
    if (eng::Camera* c = ksCamera.get()) _basePos = c->transform().localPosition();
    // RampFov falls back to _fovBase itself, so with neither camera set the default of 60 stays.
    _fovBase = RampFov();
    if (eng::VirtualCamera* v = playerVCam.get())
        noiseShake = eng::RefOf(v->gameObject().GetComponent<eng::NoiseStage>());
    SetVCamActive(lockVCam, false);
    SetCutsceneCamera(nullptr);
}

void CamTPS::Start() {
    PlayerTPS* p = player();
    // Without a player the cameras keep the follow and lookAt they already had.
    if (!p) return;
    eng::Ref<eng::Object> body = eng::RefOf(&p->gameObject());
    eng::Object* anchor = ForwardAnchorOf(*p);
    if (eng::VirtualCamera* v = playerVCam.get()) v->follow = body;
    for (eng::VirtualCamera* v : {lockVCam.get(), cutsceneVCam.get()}) {
        if (!v) continue;
        v->follow = body;
        if (anchor) v->lookAt = eng::RefOf(anchor);
    }
}

void CamTPS::CopyViewIntoOrbit() {
    eng::Camera* c = ksCamera.get();
    PlayerCameraController* orbit = playerCameraScript.get();
    if (c && orbit) orbit->SetRotation(c->transform().eulerAngles());
}

void CamTPS::SetLockedCamera(const ITargetLockable* target) {
    // A target whose object is being destroyed counts as none, so the lock camera goes off instead
    // of framing something about to vanish.
    const eng::Object* o = target ? target->lockableObject() : nullptr;
    SetVCamActive(lockVCam, o && !o->destroying());
    CopyViewIntoOrbit();
}

void CamTPS::SetLockedCameraTransform(const eng::Transform* target) {
    SetVCamActive(lockVCam, target && !target->object().destroying());
    CopyViewIntoOrbit();
}

void CamTPS::SetCutsceneCamera(const eng::Transform* cameraTarget) {
    eng::VirtualCamera* v = cutsceneVCam.get();
    if (!v) return;
    if (!cameraTarget || cameraTarget->object().destroying()) {
        v->gameObject().SetActive(false);
        return;
    }
    // The pose is written and the old state invalidated before activation, so the camera is
    // already in place when it comes on.
    v->transform().setPositionAndRotation(cameraTarget->position(), cameraTarget->rotation());
    v->InvalidateState();
    v->gameObject().SetActive(true);
}

bool CamTPS::InCutscene() const {
    const eng::VirtualCamera* v = cutsceneVCam.get();
    // Asks for activity in the hierarchy, so a cutscene camera under an inactive parent does not
    // count.
    return v && v->gameObject().activeInHierarchy();
}

void CamTPS::CMShake(float ampli, float freq) {
    if (eng::NoiseStage* n = noiseShake.get()) {
        n->amplitudeGain = ampli;
        n->frequencyGain = freq;
    }
}

void CamTPS::CamShake(float duration, float strength) {
    eng::Camera* c = ksCamera.get();
    if (!c) return;
    eng::Object& o = c->gameObject();
    // Completing the running shake puts the camera back first.
    eng::TweenSystem::Install(world()).CompleteTweensOf(&o);
    eng::Ref<eng::Camera> camera = ksCamera;
    // The position from Awake, not the present one, so repeated shakes cannot add up to a lasting
    // offset. It is copied, and the camera held by reference, because the callback runs later and
    // the camera may be gone by then.
    const glm::vec3 base = _basePos;
    eng::DOShakePosition(o, duration, strength, 10, 90, false, true).OnComplete([camera, base] {
        if (eng::Camera* live = camera.get()) live->transform().setLocalPosition(base);
    });
}

// The brain copies the live lens into the engine camera every frame, so the
// ramps move the orbit camera's lens; the engine camera only without one.
float CamTPS::RampFov() const {
    if (eng::VirtualCamera* v = playerVCam.get()) return v->lens.fieldOfView;
    if (eng::Camera* c = ksCamera.get()) return c->fieldOfView;
    return _fovBase;
}

// Picks the camera in the same order as RampFov, so that reading, adding a step and writing back
// concern one lens.
void CamTPS::SetRampFov(float fov) {
    if (eng::VirtualCamera* v = playerVCam.get())
        v->lens.fieldOfView = fov;
    else if (eng::Camera* c = ksCamera.get())
        c->fieldOfView = fov;
}

// With a base of 60 the first call gives 60.1, and calls repeat while the lens is below 70: about
// 100 steps, so roughly one second at the least. The narrowing callback is cancelled first, or the
// two ramps would pull against each other.
void CamTPS::BoostSpeed() {
    StopCallback(_normalRoutine);
    _normalRoutine = 0;
    SetRampFov(RampFov() + kFovStep);
    if (RampFov() < _fovBase + kBoostFov)
        _boostRoutine = InvokeCallback(kFovStepDelay, [this] { BoostSpeed(); });
}

void CamTPS::NormalSpeed() {
    StopCallback(_boostRoutine);
    _boostRoutine = 0;
    SetRampFov(RampFov() - kFovStep);
    // Tested after the step: from 70 the lens goes to 69.9 and on down, and rescheduling ends once
    // it is no longer above the base.
    if (RampFov() > _fovBase)
        _normalRoutine = InvokeCallback(kFovStepDelay, [this] { NormalSpeed(); });
}

// A null camera gives an empty tween. The getter and setter hold a reference instead of the raw
// pointer because the camera may be destroyed while the tween runs; the getter then reads 0 and
// the setter does nothing.
eng::Tween CamTPS::DoFov(eng::VirtualCamera* vcam, float newFov, float duration) {
    if (!vcam) return {};
    eng::Ref<eng::VirtualCamera> lens = eng::RefOf(vcam);
    return eng::TweenSystem::Install(world())
        .To([lens] { return lens ? lens->lens.fieldOfView : 0.f; },
            [lens](const float& fov) {
                if (eng::VirtualCamera* v = lens.get()) v->lens.fieldOfView = fov;
            },
            newFov, duration)
        .SetTarget(lens);
}
