// The keyboard keys and gamepad buttons that stand in for the HUD buttons.
// Keys go by their SDL names. The first three keys come first and in this
// order on purpose: crouch, jump, then the base attack held with E. The
// stick needs no binding here: the move input reads the "Horizontal" and
// "Vertical" axes (A/D, W/S, the arrows and the gamepad's left stick) next to
// the on-screen stick; the right stick turns the camera through SwipeInput.
#pragma once

#include <array>
#include <string_view>

#include "camera/controls/hud_button.h"
#include "platform/input.h"

struct KeyBinding {
    HudButton button;
    std::string_view key;
};

inline constexpr std::array<KeyBinding, 7> kKeyBindings = {{
    {HudButton::Crouch, "Left Shift"},
    {HudButton::Jump, "Space"},
    {HudButton::Attack, "E"},
    {HudButton::Interact, "F"},
    {HudButton::Lock, "Q"},
    {HudButton::Skill1, "1"},
    {HudButton::Skill2, "2"},
}};

struct PadBinding {
    HudButton button;
    eng::PadButton pad;
};

// Triggers count once pulled past half way (the Input's rule).
inline constexpr std::array<PadBinding, 8> kPadBindings = {{
    {HudButton::Jump, eng::PadButton::South},
    {HudButton::Crouch, eng::PadButton::East},
    {HudButton::Attack, eng::PadButton::West},
    {HudButton::Attack, eng::PadButton::RightTrigger},
    {HudButton::Interact, eng::PadButton::North},
    {HudButton::Skill1, eng::PadButton::RightShoulder},
    {HudButton::Skill2, eng::PadButton::LeftShoulder},
    {HudButton::Lock, eng::PadButton::LeftTrigger},
}};
