// The "autoplay" section: where the bot's frames went, level by level (null
// without --autoplay).
#pragma once

#include <nlohmann/json.hpp>

namespace eng {
class World;
}

nlohmann::json AutoplayStateDump(eng::World& world);
