// Registers the player's movement, camera-rig and armor component types so
// that content files can name them.
#pragma once

namespace eng {
class TypeRegistry;
}

void RegisterPlayerTypes(eng::TypeRegistry& types);
