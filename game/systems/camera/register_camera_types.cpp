#include "camera/register_camera_types.h"

#include "camera/cam.h"
#include "camera/camera_swipe_area.h"
#include "camera/player_camera_controller.h"

void RegisterCameraGameTypes(eng::TypeRegistry& types) {
    types.Register<Cam>();
    types.Register<CamTPS>();
    types.Register<PlayerCameraController>();
    types.Register<CameraSwipeArea>();
}
