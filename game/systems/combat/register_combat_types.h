// Every damage and projectile type that content files may name.
#pragma once

namespace eng {
class TypeRegistry;
}

// Also names the combat physics layers ("Player", "Enemy", "Projectile").
void RegisterCombatTypes(eng::TypeRegistry& types);
