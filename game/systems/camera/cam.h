// Cam: the camera singleton's base; CamTPS: the third-person camera that fills
// the CAM slot. CamTPS switches between the orbit, lock and cutscene virtual
// cameras, sets the orbit camera's noise, shakes the engine camera and ramps
// fields of view.
//
// The rig: the CameraBrain writes the live virtual camera's pose into its own
// object every frame, so the engine Camera sits on a child of that object and
// the shakes move that child's local position, which the brain never touches.
#pragma once

#include <glm/vec3.hpp>

#include "camera/camera.h"
#include "camera/noise_stage.h"
#include "camera/player_camera_controller.h"
#include "camera/target_lock/i_target_lockable.h"
#include "camera/virtual_camera.h"
#include "core/execution_order.h"
#include "core/ks_behaviour.h"
#include "tween/tween.h"

class Cam : public KSBehaviour {
    ENG_TYPE(Cam, KSBehaviour)
  public:
    int executionOrder() const override { return ExecutionOrder::kEarly; }

    // The engine camera.
    eng::Ref<eng::Camera> ksCamera;

    static void Reflect(eng::Fields<Cam>& f) { f("ksCamera", &Cam::ksCamera); }
};

class CamTPS : public Cam {
    ENG_TYPE(CamTPS, Cam)
  public:
    // Widening of BoostSpeed over the base field of view, and its step.
    static constexpr float kBoostFov = 10;
    static constexpr float kFovStep = 0.1f;
    static constexpr float kFovStepDelay = 0.01f;

    // The orbit virtual camera and the controller on it.
    eng::Ref<eng::VirtualCamera> playerVCam;
    eng::Ref<PlayerCameraController> playerCameraScript;
    // Active while a target is locked, and while a character is framed.
    eng::Ref<eng::VirtualCamera> lockVCam;
    eng::Ref<eng::VirtualCamera> cutsceneVCam;
    // The orbit camera's noise stage, looked up when the camera wakes.
    eng::Ref<eng::NoiseStage> noiseShake;

    void Awake() override;
    void Start() override;

    // Lock camera on with a target, off without; the orbit then carries on
    // from the angles the view has now.
    void SetLockedCamera(const ITargetLockable* target);
    // The same with a scene object's transform (one being destroyed is none).
    void SetLockedCameraTransform(const eng::Transform* target);
    // With a target: the cutscene camera on, placed at its pose. Without: off.
    void SetCutsceneCamera(const eng::Transform* cameraTarget);
    // A character is framed (the cutscene camera is on).
    bool InCutscene() const;

    // The orbit camera's noise gains (flight sets 1.5 and 0.1, and 0 and 0 after).
    void CMShake(float ampli, float freq);
    // Shakes the engine camera's position for `duration` seconds by up to
    // `strength` units; ends back at the base position. A new shake first
    // finishes the running one.
    void CamShake(float duration, float strength);
    void CamShakeNano() { CamShake(0.1f, 0.025f); }
    void CamShakeMicro() { CamShake(0.15f, 0.05f); }
    void CamShakeMini() { CamShake(0.2f, 0.15f); }
    void CamShakeLight() { CamShake(0.2f, 0.2f); }
    void CamShakeHeavy() { CamShake(0.5f, 0.5f); }

    // Field-of-view ramps: 0.1 degree a step, a step every 0.01 s at most,
    // up to 10 degrees over the base and back down to it.
    void BoostSpeed();
    void NormalSpeed();
    // The lens of `vcam` to `newFov` over `duration` seconds.
    eng::Tween DoFov(eng::VirtualCamera* vcam, float newFov, float duration);

    float fovBase() const { return _fovBase; }
    const glm::vec3& basePos() const { return _basePos; }
    // What the ramps move (see RampFov).
    float rampFieldOfView() const { return RampFov(); }

    static void Reflect(eng::Fields<CamTPS>& f) {
        f("playerVCam", &CamTPS::playerVCam)("playerCameraScript", &CamTPS::playerCameraScript)(
            "lockVCam", &CamTPS::lockVCam)("cutsceneVCam", &CamTPS::cutsceneVCam);
    }

  private:
    float RampFov() const;
    void SetRampFov(float fov);
    void CopyViewIntoOrbit();

    float _fovBase = 60;
    glm::vec3 _basePos{0};
    eng::RoutineId _boostRoutine = 0;
    eng::RoutineId _normalRoutine = 0;
};
