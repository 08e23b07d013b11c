#include "combat/so_entity_names.h"

#include "resources/resources.h"
#include "scene/world.h"

std::string SO_EntityNames::NameOf(EEntityID id) const {
    auto it = names.find(id);
    return it != names.end() ? it->second : std::string(EnumName(id));
}

std::shared_ptr<SO_EntityNames> SO_EntityNames::GetInstance(eng::World& world) {
    // Kept by the World once loaded, as the registry is: the same object on
    // every call, never dropped by an unload of unused assets.
    if (auto c = world.GetShared<SO_EntityNames>()) return c;
    auto r = world.resources().Load<SO_EntityNames>("SO_EntityNames");
    if (r) world.Add<SO_EntityNames>(r);
    return r;
}
