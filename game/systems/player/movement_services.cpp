#include "player/movement_services.h"

#include "anim/animator.h"
#include "camera/cam.h"
#include "camera/camera.h"
#include "player/animation_player_manager.h"
#include "player/player_tps.h"
#include "scene/object.h"
#include "services/ks_manager.h"

SoundManager* MovementSounds() {
    KSManager* ks = KSBehaviour::ksManager();
    return ks ? ks->soundManager.get() : nullptr;
}

VibrationManager* MovementHaptics() {
    KSManager* ks = KSBehaviour::ksManager();
    return ks ? ks->vibrationManager.get() : nullptr;
}

eng::Animator* PlayerAnimator(const PlayerTPS* player) {
    if (!player) return nullptr;
    if (AnimationPlayerManager* a = player->animationManager(); a && a->Animator())
        return a->Animator();
    return player->gameObject().GetComponentInChildren<eng::Animator>();
}

PlayerCameraController* OrbitCameraController() {
    CamTPS* cam = KSBehaviour::cam();
    return cam ? cam->playerCameraScript.get() : nullptr;
}

eng::VirtualCamera* OrbitVirtualCamera() {
    CamTPS* cam = KSBehaviour::cam();
    return cam ? cam->playerVCam.get() : nullptr;
}

CameraAxes EngineCameraAxes(eng::World& world) {
    CameraAxes axes;
    // The rig's engine camera when there is a rig (no scene search).
    CamTPS* cam = KSBehaviour::cam();
    eng::Camera* c = cam && cam->ksCamera ? cam->ksCamera.get() : eng::Camera::main(world);
    if (c) {
        axes.forward = c->transform().forward();
        axes.up = c->transform().up();
    }
    return axes;
}
