// Registers the game-flow types (Game, maps, menus, the base ship) so that
// content files can name them.
#pragma once

namespace eng {
class TypeRegistry;
}

void RegisterFlowTypes(eng::TypeRegistry& types);
