#include "core/so_registry.h"

#include "resources/resources.h"
#include "scene/world.h"

std::shared_ptr<SO_Registry> SO_Registry::GetInstance(eng::World& world) {
    // Kept by the World once loaded: the same object on every call, never
    // dropped by an unload of unused assets.
    if (auto c = world.GetShared<SO_Registry>()) return c;
    auto r = world.resources().Load<SO_Registry>("SO_Registry");
    if (r) world.Add<SO_Registry>(r);
    return r;
}
