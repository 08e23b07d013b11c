// Scenario lines for the suit modules:
//   at FRAME module equip KIND [SLOT]   (KIND: Turret Shield NutMultiplier ShockWave Regen;
//                                        without SLOT, the first empty one)
//   at FRAME module unequip SLOT
//   at FRAME module upgrade KIND        (one level more, as a bought upgrade gives)
#pragma once

#include <sstream>
#include <string>

#include "scenario.h"

namespace eng {
class World;
}

// Reads the rest of a "module" line into `c` (kind Module); false with `why`.
bool ParseModuleLine(std::istringstream& in, ScriptCommand& c, std::string* why);
// Carries out a parsed "module" line; what cannot be done is a warning.
void ApplyModuleCommand(eng::World& world, const ScriptCommand& c);
