#include "camera/player_camera_controller.h"

#include <algorithm>

#include "camera/cam.h"
#include "camera/camera.h"
#include "camera/camera_swipe_area.h"
#include "camera/orbit_angles.h"
#include "motor/motor_math.h"
#include "player/player_tps.h"
#include "player/state_controller_manager.h"
#include "player/state_player_manager.h"
#include "scene/object.h"

void PlayerCameraController::Start() {
    // Signed pitch from the start: a scene tilted up reads -10, not 350.
    const glm::vec3 e = OrbitAngles::FromEngine(transform().eulerAngles());
    _eulerAngles = e;
    _targetAngle = {e.y, e.x};
    _defaultOffsetY = e.x;
    _vcam = eng::RefOf(gameObject().GetComponent<eng::VirtualCamera>());
    _transposer = eng::RefOf(gameObject().GetComponent<eng::FramingFollower>());
    timeToEnableAutoRotation = 5;
    // A distance asked for before this frame already sits in the follower.
    if (eng::FramingFollower* f = _transposer.get()) {
        _baseDistance = f->cameraDistance;
        _sceneOffset = f->trackedObjectOffset;
        _sceneScreenY = f->screenY;
    }
}

EPlayerState PlayerCameraController::PlayerState() const {
    PlayerTPS* p = player();
    StatePlayerManager* m = p ? p->playerStateManager() : nullptr;
    return m ? m->CurrentStateEnum : EPlayerState::NONE;
}

bool PlayerCameraController::PlayerOnFoot() const {
    return PlayerState() == EPlayerState::Default;
}

float PlayerCameraController::StickSideways() const {
    PlayerTPS* p = player();
    StateControllerManager* m = p ? p->controllerStateManager() : nullptr;
    return m ? m->moveInputRawJoystick.x : 0.f;
}

void PlayerCameraController::Update() {
    const eng::Time& time = world().time();
    const float dt = time.deltaTime;
    if (!swipeArea) swipeArea = eng::RefOf(CameraSwipeArea::Find(world()));
    CameraSwipeArea* area = swipeArea.get();
    const glm::vec2 input = area ? area->input() : glm::vec2(0);
    const bool held = area && area->isInputHeld;
    const float lastRelease = area ? area->timeSinceLastInput : 0.f;

    _targetAngle += input * inputFactor;

    timeSinceSwipeAreaUntouched = held ? 0.f : timeSinceSwipeAreaUntouched + dt;

    if (PlayerOnFoot() && timeSinceSwipeAreaUntouched > timeToEnableAutoRotation) {
        _targetAngle.x += StickSideways() * rotSpeed * dt;
        if (!held && lastRelease < time.time - resetTime) _targetAngle.y = _defaultOffsetY;
    }

    _targetAngle.y = std::clamp(_targetAngle.y, -kPitchLimit, kPitchLimit);

    const float t = std::clamp(dt * kFollowRate, 0.f, 1.f);
    _eulerAngles.x += (_targetAngle.y - _eulerAngles.x) * t;
    _eulerAngles.y += (_targetAngle.x - _eulerAngles.y) * t;
    _eulerAngles.z += (0.f - _eulerAngles.z) * t;

    transform().setEulerAngles(_eulerAngles);
    eng::FramingFollower* f = _transposer.get();
    if (!f) return;
    eng::VirtualCamera* vcam = _vcam.get();
    eng::Object* target = vcam ? vcam->follow.get() : nullptr;
    if (!target) {
        f->cameraDistance = _baseDistance;
        return;
    }
    const eng::Transform& followed = target->transform();

    const EPlayerState state = PlayerState();
    const bool flying = state == EPlayerState::Fly || state == EPlayerState::FlyTurbo;
    const float pull = flying                                  ? flightFramingPull
                       : state == EPlayerState::StationnaryFly ? hoverFramingPull
                                                               : 0.f;
    const float ease = std::clamp(dt * 3, 0.f, 1.f);
    _pull += (pull - _pull) * ease;
    _drop += ((flying ? flightFramingDrop : 0.f) - _drop) * ease;
    f->screenY = _sceneScreenY - _drop;
    // The framed point moves ahead along the view, so the camera, kept at its
    // distance from that point, comes nearer the hero. Written in the followed
    // body's own axes: the follower's offset turns with it (in flight its up
    // is the heading).
    const glm::vec3 ahead = transform().rotation() * glm::vec3(0, 0, 1) * _pull;
    f->trackedObjectOffset = _sceneOffset + glm::inverse(followed.rotation()) * ahead;
    const glm::vec3 framed = followed.position() + followed.rotation() * f->trackedObjectOffset;
    // The follower's camera place is linear in the distance: its offset at 1.
    const eng::Camera* cam = eng::Camera::main(world());
    const float aspect = cam ? cam->aspect() : 1.f;
    f->cameraDistance = 1;
    const glm::vec3 outward =
        f->DesiredPosition(framed, transform().rotation(), vcam->lens.fieldOfView, aspect) - framed;
    f->cameraDistance = _clearance.Step(world(), target, framed, outward, _baseDistance, dt);
}

void PlayerCameraController::SetRotation(const glm::vec3& newAngle) {
    // Engine angles arrive in 0..360: pitch and roll are made signed here.
    _eulerAngles = OrbitAngles::FromEngine(newAngle);
    _targetAngle = {_eulerAngles.y, _eulerAngles.x};
}

void PlayerCameraController::SetForward(const glm::vec3& forwardVector) {
    const glm::vec3 e = OrbitAngles::FromEngine(eng::QuatToEuler(eng::LookRotation(forwardVector)));
    _eulerAngles = {_defaultOffsetY, e.y, e.z};
    _targetAngle = {e.y, _defaultOffsetY};
}

void PlayerCameraController::ApplyCameraRotation() {
    CamTPS* c = cam();
    eng::Camera* engineCamera = c && c->ksCamera ? c->ksCamera.get() : eng::Camera::main(world());
    if (!engineCamera) return;
    SetForward(eng::Flatten(engineCamera->transform().forward()));
}

void PlayerCameraController::SetCamDistance(float desiredDist) {
    _baseDistance = desiredDist;
    // Into the follower too, so a call before the first frame is what Start reads.
    if (auto* f = gameObject().GetComponent<eng::FramingFollower>())
        f->cameraDistance = desiredDist;
}
