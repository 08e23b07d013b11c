// EPlayerState: the player's movement modes as the buttons choose them
// (Gliding has no state).
#pragma once

#include <cstdint>
#include <string_view>

enum class EPlayerState : std::int32_t {
    NONE = 0,
    Default = 1,
    StationnaryFly = 2,
    Fly = 3,
    FlyTurbo = 4,
    Gliding = 5
};

std::string_view EnumName(EPlayerState s);
