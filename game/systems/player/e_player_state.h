// EPlayerState: the player's movement modes as the buttons choose them
// (Gliding has no state).
#pragma once

#include <cstdint>
#include <string_view>

#include "reflect/enum_names.h"

enum class EPlayerState : std::int32_t {
    NONE = 0,
    Default = 1,
    StationnaryFly = 2,
    Fly = 3,
    FlyTurbo = 4,
    Gliding = 5
};

std::string_view EnumName(EPlayerState s);

// Content names the states (the HUD's state dictionaries) by these names.
inline constexpr std::array<std::string_view, 6> kEPlayerStateNames = {
    "NONE", "Default", "StationnaryFly", "Fly", "FlyTurbo", "Gliding"};
inline constexpr auto kEPlayerStateNameTable =
    eng::IndexedEnumNames<EPlayerState>(kEPlayerStateNames);
inline constexpr std::span<const eng::EnumNamePair<EPlayerState>> EnumNameTable(EPlayerState) {
    return kEPlayerStateNameTable;
}
