// Eases in content files, by name ("InOutSine"); an unknown name is a
// content error listing the allowed ones.
#pragma once

#include <array>

#include <nlohmann/json.hpp>

#include "reflect/enum_names.h"
#include "tween/ease.h"

namespace eng {

// The names are EaseName's, in the enum's order.
inline std::span<const EnumNamePair<Ease>> EnumNameTable(Ease) {
    static const auto table = [] {
        std::array<EnumNamePair<Ease>, size_t(Ease::InOutBounce) + 1> t{};
        for (size_t i = 0; i < t.size(); ++i) t[i] = {Ease(i), EaseName(Ease(i))};
        return t;
    }();
    return table;
}

inline void to_json(nlohmann::json& j, Ease e) {
    j = EaseName(e);
}

inline void from_json(const nlohmann::json& j, Ease& e) {
    EnumFromJson(j, e, false);
}

}  // namespace eng
