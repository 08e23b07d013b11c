// PickableID: the kinds of searchable objects that quests ask the player to pick up.
#pragma once

#include <array>
#include <string_view>

#include "core/utils/ks_enum_extensions.h"
#include "reflect/enum_names.h"

enum class PickableID : int { NONE = 0, Barrel = 1, AmmoBox = 2, Crate = 3 };

inline constexpr std::array<std::string_view, 4> kPickableIDNames = {"NONE", "Barrel", "AmmoBox",
                                                                     "Crate"};

// Content names the kinds by these names (older content by number).
inline constexpr auto kPickableIDNameTable = eng::IndexedEnumNames<PickableID>(kPickableIDNames);
inline constexpr std::span<const eng::EnumNamePair<PickableID>> EnumNameTable(PickableID) {
    return kPickableIDNameTable;
}

inline std::string_view EnumName(PickableID id) {
    int i = int(id);
    return i >= 0 && i < int(kPickableIDNames.size()) ? kPickableIDNames[size_t(i)]
                                                      : std::string_view("?");
}

template <>
struct EnumValues<PickableID> {
    static constexpr std::array values{PickableID::NONE, PickableID::Barrel, PickableID::AmmoBox,
                                       PickableID::Crate};
};
