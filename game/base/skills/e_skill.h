// ESkill: every shooting skill of the game, with the names the store uses.
#pragma once

#include <array>
#include <string_view>

#include "core/utils/ks_enum_extensions.h"
#include "reflect/enum_names.h"

// Numbers the shooting skills and ties each number to its name. Names are found by position, so
// the enumerators must run from 0 without gaps, in the order of kESkillNames. EnumValues repeats
// the enumerators by hand, so a new skill has to be added to the enum, the names and the values.
enum class ESkill : int {
    NONE = 0,
    ElectroBall = 1,
    PlasmaShoots = 2,
    ChargedExplosiveShot = 3,
    SimpleShot = 4,
    TripleShots = 5,
    AntimatterShot = 6,
    TurretShot = 7,
    MissileSalva = 8,
    DroneShot = 9,
    Laser = 10,
};

// The index is the skill's number: entry 4 is SimpleShot. The size is written out, so it must grow
// with the list.
inline constexpr std::array<std::string_view, 11> kESkillNames = {
    "NONE",         "ElectroBall", "PlasmaShoots",   "ChargedExplosiveShot",
    "SimpleShot",   "TripleShots", "AntimatterShot", "TurretShot",
    "MissileSalva", "DroneShot",   "Laser"};

// Content names skills by these names; stored records keep the numbers.
inline constexpr auto kESkillNameTable = eng::IndexedEnumNames<ESkill>(kESkillNames);
// The unnamed parameter only selects the overload for this enum; its value is not read.
inline constexpr std::span<const eng::EnumNamePair<ESkill>> EnumNameTable(ESkill) {
    return kESkillNameTable;
}

// A number outside 0 to 10, such as 11, gives "?" instead of reading past the array.
inline std::string_view EnumName(ESkill s) {
    int i = int(s);
    return i >= 0 && i < int(kESkillNames.size()) ? kESkillNames[size_t(i)] : std::string_view("?");
}

template <>
struct EnumValues<ESkill> {
    static constexpr std::array values{ESkill::NONE,           ESkill::ElectroBall,
                                       ESkill::PlasmaShoots,   ESkill::ChargedExplosiveShot,
                                       ESkill::SimpleShot,     ESkill::TripleShots,
                                       ESkill::AntimatterShot, ESkill::TurretShot,
                                       ESkill::MissileSalva,   ESkill::DroneShot,
                                       ESkill::Laser};
};
