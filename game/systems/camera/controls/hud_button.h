// The action buttons of the HUD by kind, with the names scenario scripts use
// ("attack", "skill1", "skill2", "jump", "crouch", "interact", "lock").
#pragma once

#include <array>
#include <optional>
#include <string_view>

enum class HudButton { Attack, Skill1, Skill2, Jump, Crouch, Interact, Lock };

inline constexpr std::array<HudButton, 7> kHudButtons = {
    HudButton::Attack, HudButton::Skill1,   HudButton::Skill2, HudButton::Jump,
    HudButton::Crouch, HudButton::Interact, HudButton::Lock};

std::string_view HudButtonName(HudButton b);
std::optional<HudButton> HudButtonFromName(std::string_view name);

// The fire buttons act while held (press and release); the others on a click.
constexpr bool IsHoldButton(HudButton b) {
    return b == HudButton::Attack || b == HudButton::Skill1 || b == HudButton::Skill2;
}

// The skill slot a fire button asks for (0 base attack, 1 and 2 the equipped
// skills), or -1 for the other buttons.
constexpr int SkillSlotOf(HudButton b) {
    return b == HudButton::Attack   ? 0
           : b == HudButton::Skill1 ? 1
           : b == HudButton::Skill2 ? 2
                                    : -1;
}
