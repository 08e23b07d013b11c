// What the movement states reach outside the player, each read through its
// singleton and nothing (a null) when the scene has none: the kit's sounds
// and haptics, the camera rig, and the engine camera's axes.
#pragma once

#include <glm/glm.hpp>

namespace eng {
class Animator;
class VirtualCamera;
class World;
}  // namespace eng
class PlayerCameraController;
class PlayerTPS;
class SoundManager;
class VibrationManager;

SoundManager* MovementSounds();
VibrationManager* MovementHaptics();
// The animator of the player's body.
eng::Animator* PlayerAnimator(const PlayerTPS* player);
// The orbit camera's controller and virtual camera.
PlayerCameraController* OrbitCameraController();
eng::VirtualCamera* OrbitVirtualCamera();

// The engine camera's forward and up (world forward and up without one).
struct CameraAxes {
    glm::vec3 forward{0, 0, 1};
    glm::vec3 up{0, 1, 0};
};
CameraAxes EngineCameraAxes(eng::World& world);
