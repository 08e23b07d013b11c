/*
 * Instantiates the manager's template and marks the object to outlive scene loads; a missing
 * resource is logged and leaves the world without one.
 */
#include "core/ks_bootstrapper.h"

#include "resources/resources.h"
#include "scene/world.h"

void KSBootstrapper::ExecuteKSManager(eng::World& world) {
    auto tmpl = world.resources().LoadTemplate("KSManager");
    if (!tmpl) {
        world.log().Error("[KSBootstrapper] resource KSManager not found");
        return;
    }
    eng::Object* o = world.Instantiate(*tmpl);
    world.DontDestroyOnLoad(o);
}
