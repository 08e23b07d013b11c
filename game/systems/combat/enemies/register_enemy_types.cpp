/*
 * Adds the navigation types, the enemy and spawner components and SO_EntityNames to the given
 * registry; a new enemy class needs its own line here before content can name it.
 */
#include "combat/enemies/register_enemy_types.h"

#include "combat/enemies/enemy.h"
#include "combat/enemies/enemy_barrack.h"
#include "combat/enemies/enemy_helico.h"
#include "combat/enemies/enemy_spawner.h"
#include "combat/enemies/enemy_tank.h"
#include "combat/so_entity_names.h"
#include "nav/nav_types.h"

void RegisterEnemyTypes(eng::TypeRegistry& t) {
    // The maps carry a navigation surface and the wanderers an agent.
    eng::RegisterNavTypes(t);
    t.Register<Enemy>();
    t.Register<EnemyHelico>();
    t.Register<EnemyTank>();
    t.Register<EnemyBarrack>();
    t.Register<EnemySpawner>();
    t.Register<SO_EntityNames>();
}
