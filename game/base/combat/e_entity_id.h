// EEntityID: what kind of thing an entity is, for quests and spawners, and
// IEntityWithID, the one property that carries it.
#pragma once

#include <array>
#include <string_view>

#include "core/utils/ks_enum_extensions.h"
#include "reflect/enum_names.h"

// Values run from 0 without gaps because they index the name table. A new kind goes at the end,
// with its name and its EnumValues entry added too; renumbering would change what stored records
// mean.
enum class EEntityID : int {
    NONE = 0,
    EnemyHumanWeak = 1,
    EnemyTurret = 2,
    EnemyHelicopter = 3,
    EnemyPlane = 4,
    EnemyTank = 5,
    EnemyBarrack = 6,
    EnemyHuman = 7,
    EnemyDrone = 8,
    EnemyBunker = 9,
    EnemyHumanLaser = 10,
};

// Position is value: EnemyTank, 5, is the sixth string. The fixed size rejects a surplus name, but
// a forgotten one would compile as an empty string.
inline constexpr std::array<std::string_view, 11> kEEntityIDNames = {
    "NONE",       "EnemyHumanWeak", "EnemyTurret",    "EnemyHelicopter",
    "EnemyPlane", "EnemyTank",      "EnemyBarrack",   "EnemyHuman",
    "EnemyDrone", "EnemyBunker",    "EnemyHumanLaser"};

// Content names entity kinds by these names; stored records keep the numbers.
inline constexpr auto kEEntityIDNameTable = eng::IndexedEnumNames<EEntityID>(kEEntityIDNames);
// The argument's value is unused; its type alone selects this overload.
inline constexpr std::span<const eng::EnumNamePair<EEntityID>> EnumNameTable(EEntityID) {
    return kEEntityIDNameTable;
}

// The range check covers numbers cast from outside the enum: -1 or 11 gives "?" rather than a read
// past the table.
inline std::string_view EnumName(EEntityID id) {
    int i = int(id);
    return i >= 0 && i < int(kEEntityIDNames.size()) ? kEEntityIDNames[size_t(i)]
                                                     : std::string_view("?");
}

// NONE is in the list, so a loop that wants real kinds must skip it.
template <>
struct EnumValues<EEntityID> {
    static constexpr std::array values{EEntityID::NONE,           EEntityID::EnemyHumanWeak,
                                       EEntityID::EnemyTurret,    EEntityID::EnemyHelicopter,
                                       EEntityID::EnemyPlane,     EEntityID::EnemyTank,
                                       EEntityID::EnemyBarrack,   EEntityID::EnemyHuman,
                                       EEntityID::EnemyDrone,     EEntityID::EnemyBunker,
                                       EEntityID::EnemyHumanLaser};
};

class IEntityWithID {
  public:
    virtual ~IEntityWithID() = default;
    virtual EEntityID ID() const = 0;
};
