// ArmorSuitType: the kinds of armor. The kind picks the suit's bonus and keys
// its unlock flag ("ARMOR" + name). Content writes it by name.
#pragma once

#include <array>
#include <string_view>

#include "core/utils/ks_enum_extensions.h"
#include "reflect/enum_names.h"

enum class ArmorSuitType : int { None = 0, Attack = 1, Fly = 2, Vitality = 3 };

ENG_ENUM_JSON(ArmorSuitType, {ArmorSuitType::None, "None"}, {ArmorSuitType::Attack, "Attack"},
              {ArmorSuitType::Fly, "Fly"}, {ArmorSuitType::Vitality, "Vitality"})

inline std::string_view EnumName(ArmorSuitType t) {
    for (auto& [value, name] : ArmorSuitTypeNames)
        if (value == t) return name;
    return "?";
}

template <>
struct EnumValues<ArmorSuitType> {
    static constexpr std::array values{ArmorSuitType::None, ArmorSuitType::Attack,
                                       ArmorSuitType::Fly, ArmorSuitType::Vitality};
};
