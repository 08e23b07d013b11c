// Registers the armor types (suits, suit data, bone map, setter, handler) so
// that content files can name them, and names the dropped pieces' layer.
#pragma once

namespace eng {
class TypeRegistry;
}

// The physics layer slot of "NoPlayerCollision".
inline constexpr int kNoPlayerCollisionLayer = 12;

void RegisterArmorTypes(eng::TypeRegistry& types);
