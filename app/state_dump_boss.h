// State dump sections of the bosses and the waypoint indicators.
#pragma once

#include <nlohmann/json.hpp>

namespace eng {
class World;
}

// Every boss of the scene: its stage, whether it is dead, the shots it has
// started, and per stage the parts left and each part's state.
nlohmann::json BuildBossDump(eng::World& world);
// The waypoint markers on screen: what each points at and where it sits.
nlohmann::json BuildWaypointDump(eng::World& world);
