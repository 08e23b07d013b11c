// The map activities' part of the state dump: races with their countdown and
// rival, and payload escorts.
#pragma once

#include <nlohmann/json.hpp>

namespace eng {
class World;
}

// Fills "races", "countdown" and "escorts" of the dump `d`.
void AddRaceAndEscortDump(eng::World& world, nlohmann::json& d);
