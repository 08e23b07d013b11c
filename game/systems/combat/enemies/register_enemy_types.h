// Registers the enemy, spawner and level-end component types that content
// files name (maps, enemy templates, the base ship and its screens).
#pragma once

namespace eng {
class TypeRegistry;
}

void RegisterEnemyTypes(eng::TypeRegistry& types);
