// ArmorSuitName: the fifteen body places, which are also the fifteen pieces of
// every suit. Assembly and removal walk them in value order. Content writes
// them by name ("Chest", "LeftFoot" ...).
#pragma once

#include <array>
#include <string_view>

#include "core/utils/ks_enum_extensions.h"
#include "reflect/enum_names.h"

// The values run from 0 to 14 without gaps. A new place has to be added to the enum, the name
// table, EnumValues and kArmorSuitNameCount together. The names also serve as prefixes in
// ArmorSuit::SetDictionary, so none may be the beginning of another, or one child could match two
// places.
enum class ArmorSuitName : int {
    Chest = 0,
    Head = 1,
    TopLeftArm = 2,
    BottomLeftArm = 3,
    LeftHand = 4,
    TopRightArm = 5,
    BottomRightArm = 6,
    RightHand = 7,
    TopLeftLeg = 8,
    BottomLeftLeg = 9,
    LeftFoot = 10,
    TopRightLeg = 11,
    BottomRightLeg = 12,
    RightFoot = 13,
    Hip = 14,
};

// EnumName walks these pairs, so a place left out here would have no text of its own.
ENG_ENUM_JSON(ArmorSuitName, {ArmorSuitName::Chest, "Chest"}, {ArmorSuitName::Head, "Head"},
              {ArmorSuitName::TopLeftArm, "TopLeftArm"},
              {ArmorSuitName::BottomLeftArm, "BottomLeftArm"},
              {ArmorSuitName::LeftHand, "LeftHand"}, {ArmorSuitName::TopRightArm, "TopRightArm"},
              {ArmorSuitName::BottomRightArm, "BottomRightArm"},
              {ArmorSuitName::RightHand, "RightHand"}, {ArmorSuitName::TopLeftLeg, "TopLeftLeg"},
              {ArmorSuitName::BottomLeftLeg, "BottomLeftLeg"},
              {ArmorSuitName::LeftFoot, "LeftFoot"}, {ArmorSuitName::TopRightLeg, "TopRightLeg"},
              {ArmorSuitName::BottomRightLeg, "BottomRightLeg"},
              {ArmorSuitName::RightFoot, "RightFoot"}, {ArmorSuitName::Hip, "Hip"})

inline constexpr int kArmorSuitNameCount = 15;

// Searches the name table from the start. A value outside it, such as a cast 15, gives "?" rather
// than an empty view, which as a prefix would fit any child name.
inline std::string_view EnumName(ArmorSuitName n) {
    for (auto& [value, name] : ArmorSuitNameNames)
        if (value == n) return name;
    return "?";
}

// Holds the places in ascending value order. The array takes its size from the list, so a
// forgotten place shortens it without a compile error.
template <>
struct EnumValues<ArmorSuitName> {
    static constexpr std::array values{
        ArmorSuitName::Chest,          ArmorSuitName::Head,      ArmorSuitName::TopLeftArm,
        ArmorSuitName::BottomLeftArm,  ArmorSuitName::LeftHand,  ArmorSuitName::TopRightArm,
        ArmorSuitName::BottomRightArm, ArmorSuitName::RightHand, ArmorSuitName::TopLeftLeg,
        ArmorSuitName::BottomLeftLeg,  ArmorSuitName::LeftFoot,  ArmorSuitName::TopRightLeg,
        ArmorSuitName::BottomRightLeg, ArmorSuitName::RightFoot, ArmorSuitName::Hip};
};
