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

// The kit and camera helpers of `world`; the pointer forms give nothing
// without a world (a state not attached to a player).
SoundManager* MovementSounds(const eng::World& world);
inline SoundManager* MovementSounds(const eng::World* world) {
    return world ? MovementSounds(*world) : nullptr;
}
VibrationManager* MovementHaptics(const eng::World& world);
inline VibrationManager* MovementHaptics(const eng::World* world) {
    return world ? MovementHaptics(*world) : nullptr;
}
// The animator of the player's body.
eng::Animator* PlayerAnimator(const PlayerTPS* player);
// The orbit camera's controller and virtual camera.
PlayerCameraController* OrbitCameraController(const eng::World& world);
inline PlayerCameraController* OrbitCameraController(const eng::World* world) {
    return world ? OrbitCameraController(*world) : nullptr;
}
eng::VirtualCamera* OrbitVirtualCamera(const eng::World& world);
inline eng::VirtualCamera* OrbitVirtualCamera(const eng::World* world) {
    return world ? OrbitVirtualCamera(*world) : nullptr;
}

// The engine camera's forward and up (world forward and up without one).
struct CameraAxes {
    glm::vec3 forward{0, 0, 1};
    glm::vec3 up{0, 1, 0};
};
CameraAxes EngineCameraAxes(eng::World& world);
