// Scenario lines for the base ship's workshops:
//   at FRAME goto shop|skills|modules|armor|deck
// puts the player inside that workshop's zone (deck: the middle of the deck,
// outside every zone); the zones then open and close their screens as they
// do when the player walks in and out.
// The "button" names of the workshop screens are in script_buttons_workshops.h.
#pragma once

#include <sstream>
#include <string>

#include "scenario.h"

namespace eng {
class World;
}

bool ParseGotoLine(std::istringstream& in, ScriptCommand& c, std::string* why);
void ApplyGotoCommand(eng::World& world, const ScriptCommand& c);
