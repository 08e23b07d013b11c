/*
 * Translates button kinds to script names and back, with the switch as the one place where the
 * names are written.
 */
#include "camera/controls/hud_button.h"

std::string_view HudButtonName(HudButton b) {
    switch (b) {
        case HudButton::Attack:
            return "attack";
        case HudButton::Skill1:
            return "skill1";
        case HudButton::Skill2:
            return "skill2";
        case HudButton::Jump:
            return "jump";
        case HudButton::Crouch:
            return "crouch";
        case HudButton::Interact:
            return "interact";
        case HudButton::Lock:
            return "lock";
    }
    return "";
}

// Compares exactly, so "jump" gives Jump while "Jump" gives nullopt, as does any name outside the
// table.
std::optional<HudButton> HudButtonFromName(std::string_view name) {
    for (HudButton b : kHudButtons)
        if (HudButtonName(b) == name) return b;
    return std::nullopt;
}
