// Scenario scripts: timed input for whole-game runs. One command a line,
// `#` starts a comment, frames counted from 0:
//   at FRAME key down|up NAME            (SDL key names: Space, Left Shift, E, W)
//   at FRAME axis Horizontal|Vertical V  (-1..1, held until changed)
//   at FRAME stick X Y                   (the on-screen move stick)
//   at FRAME button down|up|click NAME   (attack skill1 skill2 jump crouch interact lock)
//   at FRAME drag DX DY                  (camera swipe area, reference-canvas pixels)
//   at FRAME dump FILE
//   at FRAME screenshot FILE
//   at FRAME quit
//   at FRAME pad down|up BUTTON          (South East West North LeftShoulder RightShoulder Start
//   Back) at FRAME pad stick left|right X Y    (gamepad sticks, -1..1, held until changed) at FRAME
//   pointer down|move|up ID X Y (a finger, or the mouse as 0; screen pixels from bottom-left) at
//   FRAME equip attack|skill1|skill2 SKILL (puts a skill of content/Skills in that slot)
//   at FRAME module equip|unequip|upgrade ... (scenario_modules.h)
//   at FRAME hit NAME DAMAGE (damage to every living thing whose object is named NAME)
//   at FRAME kill (the process dies at once, as killed: scenario_kill.h)
// Input lines take effect before frame FRAME runs; dump, screenshot and quit
// after it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

struct ScriptCommand {
    enum class Kind {
        Key,
        Axis,
        Stick,
        Button,
        Drag,
        Dump,
        Screenshot,
        Quit,
        Pad,
        PadStick,
        Pointer,
        Equip,
        Module,
        Hit,
        Ads,   // scenario_ads.h
        Goto,  // scenario_workshops.h
        Kill   // scenario_kill.h
    } kind;
    long frame = 0;
    int line = 0;
    std::string name;    // key, axis or button name; file for dump/screenshot
    std::string action;  // down/up/click
    float value = 0;
    glm::vec2 vec{0};
    int id = 0;  // pointer id; gamepad button; skill slot (0 attack, 1 skill1, 2 skill2)
    bool afterFrame() const {
        return kind == Kind::Dump || kind == Kind::Screenshot || kind == Kind::Quit ||
               kind == Kind::Kill;
    }
};

struct Script {
    std::vector<ScriptCommand> commands;  // sorted by frame, then line
};

// Parses the script text; on a line it does not understand, returns nothing
// and sets `error` to "FILE:LINE: ...".
std::optional<Script> ParseScript(const std::string& text, const std::string& fileName,
                                  std::string* error);
