#include "combat/enemies/register_enemy_types.h"

#include "combat/enemies/enemy.h"
#include "combat/enemies/enemy_barrack.h"
#include "combat/enemies/enemy_helico.h"
#include "combat/enemies/enemy_spawner.h"
#include "combat/enemies/enemy_tank.h"
#include "core/base_ship_console.h"
#include "core/disable_on_first_update.h"
#include "core/dot_light.h"
#include "core/ground.h"
#include "core/so_entity_names.h"
#include "economy/ui_shop.h"
#include "nav/nav_types.h"
#include "ui/ui_map_completed.h"

void RegisterEnemyTypes(eng::TypeRegistry& t) {
    // The maps carry a navigation surface and the wanderers an agent.
    eng::RegisterNavTypes(t);
    t.Register<Enemy>();
    t.Register<EnemyHelico>();
    t.Register<EnemyTank>();
    t.Register<EnemyBarrack>();
    t.Register<EnemySpawner>();
    t.Register<Ground>();
    t.Register<BaseShipConsole>();
    t.Register<DotLight>();
    t.Register<DisableOnFirstUpdate>();
    t.Register<SO_EntityNames>();
    // The two screens the console opens.
    t.Register<UIMapCompleted>();
    t.Register<UIShop>();
}
