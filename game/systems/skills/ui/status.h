// Status: what a skill or module shows on its screens.
#pragma once

#include <array>
#include <string_view>

enum class Status : int { Locked = 0, Unlocked = 1, Equipped = 2 };

inline std::string_view EnumName(Status s) {
    static constexpr std::array<std::string_view, 3> kNames = {"Locked", "Unlocked", "Equipped"};
    const int i = int(s);
    return i >= 0 && i < int(kNames.size()) ? kNames[size_t(i)] : std::string_view("?");
}
