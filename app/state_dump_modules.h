// The suit modules' part of the state dump.
#pragma once

#include <nlohmann/json.hpp>

namespace eng {
class World;
}

// Adds to `dump`: under "player", "modules" (each slot's kind and level)
// and "shield" (the equipped shield's state, or null); at the top,
// "moduleLevels" (every kind's level).
void AddModulesToStateDump(eng::World& world, nlohmann::json& dump);
