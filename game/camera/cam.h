// Cam: the camera singleton's base; CamTPS: the third-person camera that
// fills the CAM slot. First forms: the camera work grows them. What the
// movement states use so far: the orbit virtual camera (its lens), its
// controller (the framing distance) and its noise stage (the flight's shake).
#pragma once

#include "camera/camera.h"
#include "camera/noise_stage.h"
#include "camera/player_camera_controller.h"
#include "camera/virtual_camera.h"
#include "core/ks_behaviour.h"

class Cam : public KSBehaviour {
    ENG_TYPE(Cam, KSBehaviour)
  public:
    int executionOrder() const override { return -1; }

    // The engine camera.
    eng::Ref<eng::Camera> ksCamera;

    static void Reflect(eng::Fields<Cam>& f) { f("ksCamera", &Cam::ksCamera); }
};

class CamTPS : public Cam {
    ENG_TYPE(CamTPS, Cam)
  public:
    // The orbit virtual camera and the controller on it.
    eng::Ref<eng::VirtualCamera> playerVCam;
    eng::Ref<PlayerCameraController> playerCameraScript;
    // The orbit camera's noise stage, looked up when the camera wakes.
    eng::Ref<eng::NoiseStage> noiseShake;

    void Awake() override;

    // The orbit camera's noise gains (flight sets 1.5 and 0.1, and 0 and 0 after).
    void CMShake(float ampli, float freq);

    static void Reflect(eng::Fields<CamTPS>& f) {
        f("playerVCam", &CamTPS::playerVCam)("playerCameraScript", &CamTPS::playerCameraScript);
    }
};
