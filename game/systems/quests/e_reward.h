// EReward: the kinds of reward a quest pays; Nuts is the soft currency.
#pragma once

#include <array>
#include <string_view>

#include "reflect/enum_names.h"

enum class EReward : int { Nuts = 0 };

inline constexpr std::array<std::string_view, 1> kERewardNames = {"Nuts"};
inline constexpr auto kERewardNameTable = eng::IndexedEnumNames<EReward>(kERewardNames);
inline constexpr std::span<const eng::EnumNamePair<EReward>> EnumNameTable(EReward) {
    return kERewardNameTable;
}
