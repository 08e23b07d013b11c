// ModuleType: the suit modules; NONE marks an empty module slot.
#pragma once

#include <span>
#include <string_view>

#include "reflect/enum_names.h"

enum class ModuleType : int {
    NONE = -1,
    Turret = 0,
    Shield = 1,
    NutMultiplier = 2,
    ShockWave = 3,
    Regen = 4
};

// Content names kinds by these names; stored records keep the numbers.
ENG_ENUM_NAMES(ModuleType, {ModuleType::NONE, "NONE"}, {ModuleType::Turret, "Turret"},
               {ModuleType::Shield, "Shield"}, {ModuleType::NutMultiplier, "NutMultiplier"},
               {ModuleType::ShockWave, "ShockWave"}, {ModuleType::Regen, "Regen"})

// The kinds a module can be (every one but NONE), in value order.
inline constexpr ModuleType kModuleKinds[] = {ModuleType::Turret, ModuleType::Shield,
                                              ModuleType::NutMultiplier, ModuleType::ShockWave,
                                              ModuleType::Regen};

// Whether `value` is a stored kind the game knows (NONE included).
inline bool IsKnownModuleValue(int value) {
    return value >= int(ModuleType::NONE) && value <= int(ModuleType::Regen);
}

inline std::string_view EnumName(ModuleType m) {
    switch (m) {
        case ModuleType::NONE:
            return "NONE";
        case ModuleType::Turret:
            return "Turret";
        case ModuleType::Shield:
            return "Shield";
        case ModuleType::NutMultiplier:
            return "NutMultiplier";
        case ModuleType::ShockWave:
            return "ShockWave";
        case ModuleType::Regen:
            return "Regen";
    }
    return "?";
}
