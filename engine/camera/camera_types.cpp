/*
 * Registers each camera component by its C++ type alone, so a new component class needs its own
 * line here to join them.
 */
#include "camera/camera_types.h"

#include "camera/camera.h"
#include "camera/camera_brain.h"
#include "camera/framing_follower.h"
#include "camera/noise_stage.h"
#include "camera/virtual_camera.h"

namespace eng {

void RegisterCameraTypes(TypeRegistry& types) {
    types.Register<Camera>();
    types.Register<VirtualCamera>();
    types.Register<FramingFollower>();
    types.Register<NoiseStage>();
    types.Register<CameraBrain>();
}

}  // namespace eng
