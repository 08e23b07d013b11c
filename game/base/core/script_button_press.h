// How a scenario script presses an on-screen button it names: only while the
// button is on screen, and as a finger would (down, up, or a click).
#pragma once

#include <string_view>

#include "core/script_controls.h"

namespace eng {
class Button;
class Component;
class World;
}  // namespace eng

// How a press that cannot happen is logged: "[tag] the NAME button is hidden:
// not pressed", or "not on screen" when there is no such button. Screens that
// never told the two apart give "not on screen" as `hiddenAs`.
struct ScriptPressLog {
    std::string_view tag;
    std::string_view hiddenAs = "hidden";
};

// True when `button` (a button or a handler on its object) is on screen;
// otherwise logs why it is not pressed.
bool ScriptButtonOnScreen(eng::World& world, const eng::Component* button, std::string_view name,
                          const ScriptPressLog& log);

// Presses `button` when it is on screen: the release over it clicks, while it
// takes clicks. A hidden or missing button is logged and left alone.
void PressScriptButton(eng::World& world, eng::Button* button, std::string_view name,
                       ScriptControls::ButtonAction action, const ScriptPressLog& log);

// A script line's action word: "down", "up", anything else a click.
ScriptControls::ButtonAction ScriptButtonAction(std::string_view word);
