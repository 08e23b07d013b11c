// ModuleType: the suit modules; NONE marks an empty module slot.
#pragma once

#include <string_view>

enum class ModuleType : int {
    NONE = -1,
    Turret = 0,
    Shield = 1,
    NutMultiplier = 2,
    ShockWave = 3,
    Regen = 4
};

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
