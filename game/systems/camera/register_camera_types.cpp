/*
 * Registers the camera rig's components and the target lock's in one call. The on-screen controls
 * are not among them: RegisterControlsTypes adds those, so a scene that uses both sets needs both
 * calls made on its registry.
 */
#include "camera/register_camera_types.h"

#include "camera/cam.h"
#include "camera/camera_swipe_area.h"
#include "camera/player_camera_controller.h"
#include "camera/target_lock/entity_targetable_tps.h"
#include "camera/target_lock/example_targetable_entity_manager.h"
#include "camera/target_lock/lock_indicator.h"
#include "camera/target_lock/target_dummy.h"
#include "camera/target_lock/target_lock_manager.h"

void RegisterCameraGameTypes(eng::TypeRegistry& types) {
    types.Register<Cam>();
    types.Register<CamTPS>();
    types.Register<PlayerCameraController>();
    types.Register<CameraSwipeArea>();
    types.Register<TargetLockManager>();
    types.Register<EntityTargetableTPS>();
    types.Register<LockIndicator>();
    types.Register<ExampleTargetableEntityManager>();
    types.Register<TargetDummy>();
}
