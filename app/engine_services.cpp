#include "engine_services.h"

#include "audio/audio_system.h"
#include "camera/camera_system.h"
#include "camera/camera_types.h"
#include "physics/physics_world.h"
#include "render/render_settings.h"
#include "render/render_types.h"
#include "scene/world.h"
#include "spline/spline_types.h"
#include "tween/tween_system.h"
#include "ui/ui_system.h"

void InstallEngineServices(eng::World& world, bool headless) {
    InstallEngineServices(world, headless, "");
}

void InstallEngineServices(eng::World& world, bool headless, const std::string& audioOut) {
    eng::PhysicsWorld::Install(world);
    eng::AudioSystem::Install(world, {.headless = headless}, audioOut);
    eng::TweenSystem::Install(world);
    eng::RegisterCameraTypes(world.types());
    eng::CameraSystem::Install(world);
    eng::UiSystem::Install(world);
    eng::RegisterSplineTypes(world.types());
    // Renderer components exist headless too (they only draw with a window).
    eng::RegisterRenderTypes(world.types());
    // The game's look: the maps sit on endless ground that fades into the fog.
    if (!world.Get<eng::RenderSettings>()) {
        auto look = std::make_shared<eng::RenderSettings>();
        look->endlessGround = true;
        world.Add(look);
    }
}
