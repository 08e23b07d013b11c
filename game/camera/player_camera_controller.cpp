/*
 * Takes its base distance from the framing follower at Start; later requests overwrite both, or
 * only the base without a follower.
 */
#include "camera/player_camera_controller.h"

#include "camera/framing_follower.h"
#include "scene/object.h"

void PlayerCameraController::Start() {
    if (auto* f = gameObject().GetComponent<eng::FramingFollower>())
        _baseDistance = f->cameraDistance;
}

void PlayerCameraController::SetCamDistance(float desiredDist) {
    _baseDistance = desiredDist;
    if (auto* f = gameObject().GetComponent<eng::FramingFollower>())
        f->cameraDistance = desiredDist;
}
