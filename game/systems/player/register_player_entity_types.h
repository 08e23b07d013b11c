// Registers the player entity's component types (the player, its body and
// animation, and the module and quest holders it carries) for content files.
#pragma once

namespace eng {
class TypeRegistry;
}

void RegisterPlayerEntityTypes(eng::TypeRegistry& types);
