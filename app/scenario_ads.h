// Scenario lines for ads and connectivity:
//   at FRAME ad finish|close|fail     (the scripted provider's ad on screen: watched to
//                                      the end, closed early, or failing)
//   at FRAME ad available on|off      (whether the scripted provider has ads to show)
//   at FRAME internet on|off          (what the connectivity check reports)
// A script with any "ad" line runs on the scripted provider instead of house ads.
#pragma once

#include <sstream>
#include <string>

#include "scenario.h"

namespace eng {
class World;
}

bool IsAdsVerb(const std::string& verb);
// Fills `c` from the rest of the line; false with `why` when it does not parse.
bool ParseAdsCommand(const std::string& verb, std::istringstream& in, ScriptCommand& c,
                     std::string* why);
bool ScriptUsesScriptedAds(const Script& script);
// Before the boot: the scripted provider when the script drives ads, and the
// connectivity and browser stand-ins of a run without a window.
void InstallScriptedServices(eng::World& world, const Script* script, bool headless);
void ApplyAdsCommand(eng::World& world, const ScriptCommand& c);
// "button" lines for the chest window and the kit's panels: watch, chestclose,
// adclose, sound, music, haptics, language, privacy, version, settingsclose.
// False when `name` is none of them.
bool PressKitButton(eng::World& world, const std::string& name, const std::string& action);
