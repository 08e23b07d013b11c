// The scenario line "at FRAME hit NAME DAMAGE": DAMAGE to the health of every
// living thing whose object is named NAME, as one shot of that damage would
// deal it (the dump's `targets` and `bosses` name them).
#pragma once

#include <sstream>
#include <string>

#include "scenario.h"

namespace eng {
class World;
}

// Reads "NAME DAMAGE" after the verb; false with `why` on a mistake.
bool ParseHitCommand(std::istringstream& in, ScriptCommand& c, std::string* why);
void ApplyHitCommand(eng::World& world, const ScriptCommand& c);
