/*
 * Turns the values of both movement enums into text through one shared switch, so the two enums
 * must keep the same numbering.
 */
#include "player/e_controller_state.h"
#include "player/e_player_state.h"

namespace {
// Both enums share their values and names.
std::string_view Name(int v) {
    switch (v) {
        case 0:
            return "NONE";
        case 1:
            return "Default";
        case 2:
            return "StationnaryFly";
        case 3:
            return "Fly";
        case 4:
            return "FlyTurbo";
        case 5:
            return "Gliding";
    }
    // Reached for a value outside 0..5.
    return "?";
}
}  // namespace

std::string_view EnumName(EControllerState s) {
    return Name(static_cast<int>(s));
}
std::string_view EnumName(EPlayerState s) {
    return Name(static_cast<int>(s));
}
