// The menus' buttons by the names scenario scripts give them (retry, next,
// play, back, settings; maps, mapsclose and mapN of the map selection;
// continue and rewarded of the map-completed screen; accept of the rival's
// offer), pressed through the button itself as a finger would.
#pragma once

#include <string_view>

#include "core/script_controls.h"
#include "scene/world.h"

namespace eng {
class Button;
}

// The named button of the menus, shown or not; null for an unknown name.
eng::Button* MenuButtonNamed(eng::World& world, std::string_view name);

// Presses the named button. False when no menu button has that name; a
// hidden button is logged and left alone.
bool PressMenuButton(eng::World& world, std::string_view name, ScriptControls::ButtonAction action);
