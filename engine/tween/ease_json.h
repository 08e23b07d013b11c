// Eases in content files, by name ("InOutSine"); an unknown name is a
// content error listing the allowed ones.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "tween/ease.h"

namespace eng {

inline void to_json(nlohmann::json& j, Ease e) {
    j = EaseName(e);
}

inline void from_json(const nlohmann::json& j, Ease& e) {
    constexpr int kCount = int(Ease::InOutBounce) + 1;
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        for (int i = 0; i < kCount; ++i)
            if (s == EaseName(Ease(i))) {
                e = Ease(i);
                return;
            }
    }
    std::string allowed;
    for (int i = 0; i < kCount; ++i) allowed += std::string(i ? ", " : "") + EaseName(Ease(i));
    throw nlohmann::json::other_error::create(501, "expected an ease name, one of: " + allowed, &j);
}

}  // namespace eng
