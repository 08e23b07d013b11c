// EControllerState: the movement modes of the controller machine, one
// controller state each (FlyTurbo and Gliding have none).
#pragma once

#include <cstdint>
#include <string_view>

enum class EControllerState : std::int32_t {
    NONE = 0,
    Default = 1,
    StationnaryFly = 2,
    Fly = 3,
    FlyTurbo = 4,
    Gliding = 5
};

std::string_view EnumName(EControllerState s);
