/*
 * Hands each type of the modules folder to the registry, including the visible ring and the data
 * objects. A new module kind needs its own line here before content files can name it.
 */
#include "modules/register_modules_types.h"

#include "modules/base_module.h"
#include "modules/module_nut_multiplier.h"
#include "modules/module_regen.h"
#include "modules/module_shield.h"
#include "modules/module_shock_wave.h"
#include "modules/module_turret.h"
#include "modules/modules_manager.h"
#include "modules/shock_wave_ring.h"
#include "modules/so_module.h"
#include "modules/so_suit_module_data.h"

void RegisterModulesTypes(eng::TypeRegistry& types) {
    types.Register<ModulesManager>();
    types.Register<SO_Module>();
    types.Register<SO_SuitModuleData>();
    types.Register<BaseModule>();
    types.Register<Module_Turret>();
    types.Register<Module_Shield>();
    types.Register<Module_NutMultiplier>();
    types.Register<Module_ShockWave>();
    types.Register<Module_Regen>();
    types.Register<ShockWaveRing>();
}
