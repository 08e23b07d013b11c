/*
 * Makes one Register call per core type on the registry the caller passes in; it keeps no state,
 * so a further core type needs its own line.
 */
#include "core/register_core_types.h"

#include "core/data_manager.h"
#include "core/disable_on_first_update.h"
#include "core/dot_light.h"
#include "core/resources_manager.h"
#include "core/so_registry.h"
#include "resources/asset.h"

void RegisterCoreTypes(eng::TypeRegistry& t) {
    t.Register<eng::TextAsset>();
    t.Register<Shortcut>();
    t.Register<DataManager>();
    t.Register<ResourcesManager>();
    t.Register<SO_Registry>();
    t.Register<DotLight>();
    t.Register<DisableOnFirstUpdate>();
}
