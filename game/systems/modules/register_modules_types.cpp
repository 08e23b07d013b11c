#include "modules/register_modules_types.h"

#include "modules/modules_manager.h"

void RegisterModulesTypes(eng::TypeRegistry& types) {
    types.Register<ModulesManager>();
}
