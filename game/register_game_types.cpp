#include "register_game_types.h"

#include "core/register_core_types.h"
#include "services/register_services_types.h"

void RegisterGameTypes(eng::TypeRegistry& types) {
    RegisterCoreTypes(types);
    RegisterServicesTypes(types);
}
