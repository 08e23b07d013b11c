// Enums of the render components as content strings ("point", "additive");
// an unknown name is a content error that names the allowed ones.
#pragma once

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace eng {

template <class E, size_t N>
void EnumFromJson(const nlohmann::json& j, E& e, const std::pair<E, const char*> (&names)[N]) {
    if (j.is_string())
        for (auto& [value, name] : names)
            if (j.get_ref<const std::string&>() == name) {
                e = value;
                return;
            }
    std::string allowed;
    for (auto& [value, name] : names) allowed += std::string(allowed.empty() ? "" : ", ") + name;
    throw nlohmann::json::other_error::create(501, "expected one of: " + allowed, &j);
}

template <class E, size_t N>
void EnumToJson(nlohmann::json& j, E e, const std::pair<E, const char*> (&names)[N]) {
    for (auto& [value, name] : names)
        if (value == e) {
            j = name;
            return;
        }
    j = int(e);
}

}  // namespace eng

// Declares to_json/from_json for an enum next to it (found by argument lookup).
#define ENG_ENUM_JSON(E, ...)                                              \
    inline constexpr std::pair<E, const char*> E##Names[] = {__VA_ARGS__}; \
    inline void from_json(const nlohmann::json& j, E& e) {                 \
        ::eng::EnumFromJson(j, e, E##Names);                               \
    }                                                                      \
    inline void to_json(nlohmann::json& j, E e) {                          \
        ::eng::EnumToJson(j, e, E##Names);                                 \
    }
