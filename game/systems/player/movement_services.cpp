/*
 * Resolves the services the movement code uses by walking from a singleton or the player to the
 * wanted object, testing the links for null on the way. Nothing is cached here, so a caller gets
 * what the links hold at that moment.
 */
#include "player/movement_services.h"

#include "anim/animator.h"
#include "camera/cam.h"
#include "camera/camera.h"
#include "player/animation_player_manager.h"
#include "player/player_tps.h"
#include "scene/object.h"
#include "services/ks_manager.h"

SoundManager* MovementSounds(const eng::World& world) {
    KSManager* ks = KSBehaviour::ksManager(world);
    return ks ? ks->soundManager.get() : nullptr;
}

VibrationManager* MovementHaptics(const eng::World& world) {
    KSManager* ks = KSBehaviour::ksManager(world);
    return ks ? ks->vibrationManager.get() : nullptr;
}

eng::Animator* PlayerAnimator(const PlayerTPS* player) {
    if (!player) return nullptr;
    if (AnimationPlayerManager* a = player->animationManager(); a && a->Animator())
        return a->Animator();
    // Reached when the player has no animation manager or that manager holds no animator.
    return player->gameObject().GetComponentInChildren<eng::Animator>();
}

PlayerCameraController* OrbitCameraController(const eng::World& world) {
    CamTPS* cam = KSBehaviour::cam(world);
    return cam ? cam->playerCameraScript.get() : nullptr;
}

eng::VirtualCamera* OrbitVirtualCamera(const eng::World& world) {
    CamTPS* cam = KSBehaviour::cam(world);
    return cam ? cam->playerVCam.get() : nullptr;
}

CameraAxes EngineCameraAxes(eng::World& world) {
    CameraAxes axes;
    // The rig's engine camera when there is a rig (no scene search).
    CamTPS* cam = KSBehaviour::cam(world);
    // The && binds before the ?:, so a missing rig and a rig without a ksCamera both fall back to
    // the main camera.
    eng::Camera* c = cam && cam->ksCamera ? cam->ksCamera.get() : eng::Camera::main(world);
    if (c) {
        axes.forward = c->transform().forward();
        axes.up = c->transform().up();
    }
    return axes;
}
