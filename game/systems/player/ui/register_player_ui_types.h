// Registers the HUD widgets that follow the player's state.
#pragma once

namespace eng {
class TypeRegistry;
}

void RegisterPlayerUiTypes(eng::TypeRegistry& types);
