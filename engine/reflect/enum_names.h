// Enum names for content: an enum lists its names once, next to it, and
// content writes "TripleShots" rather than 5. Declare the table with
// ENG_ENUM_NAMES (or give an `EnumNameTable(E)` found by argument lookup);
// reflected fields of such an enum then load by name. Only content loading
// reads names: an enum with a table alone still converts to and from JSON as
// its number, which stored records rely on. ENG_ENUM_JSON also makes the
// name the enum's JSON form.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

template <class E>
using EnumNamePair = std::pair<E, std::string_view>;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumNameTable(e) } -> std::convertible_to<std::span<const EnumNamePair<E>>>;
};

template <NamedEnum E>
std::span<const EnumNamePair<E>> EnumNames() {
    return EnumNameTable(E{});
}

// The name of `e`, or "" when the table has none.
template <NamedEnum E>
std::string_view EnumToName(E e) {
    for (auto& [value, name] : EnumNames<E>())
        if (value == e) return name;
    return {};
}

template <NamedEnum E>
bool EnumFromName(std::string_view s, E& e) {
    for (auto& [value, name] : EnumNames<E>())
        if (name == s) {
            e = value;
            return true;
        }
    return false;
}

template <NamedEnum E>
std::string EnumNameList() {
    std::string allowed;
    for (auto& [value, name] : EnumNames<E>()) {
        if (!allowed.empty()) allowed += ", ";
        allowed += name;
    }
    return allowed;
}

// From content: a name of the table; with `acceptNumber`, a plain number too
// (older content). Anything else is a JSON error the field loader reports with
// file, object and field.
template <NamedEnum E>
void EnumFromJson(const nlohmann::json& j, E& e, bool acceptNumber) {
    if (j.is_string() && EnumFromName(j.get_ref<const std::string&>(), e)) return;
    if (acceptNumber && j.is_number_integer()) {
        e = E(j.get<std::underlying_type_t<E>>());
        return;
    }
    throw nlohmann::json::other_error::create(501, "expected one of: " + EnumNameList<E>(), &j);
}

// The name, or the number when the table has none.
template <NamedEnum E>
void EnumToJson(nlohmann::json& j, E e) {
    if (auto n = EnumToName(e); !n.empty())
        j = n;
    else
        j = std::underlying_type_t<E>(e);
}

// A table from names listed in value order 0, 1, 2 ...
template <class E, size_t N>
constexpr std::array<EnumNamePair<E>, N> IndexedEnumNames(
    const std::array<std::string_view, N>& names) {
    std::array<EnumNamePair<E>, N> t{};
    for (size_t i = 0; i < N; ++i) t[i] = {E(i), names[i]};
    return t;
}

}  // namespace eng

// The name table of enum E, declared next to it: ENG_ENUM_NAMES(E, {E::A, "A"}, ...).
#define ENG_ENUM_NAMES(E, ...)                                                  \
    inline constexpr ::eng::EnumNamePair<E> E##Names[] = {__VA_ARGS__};         \
    inline constexpr std::span<const ::eng::EnumNamePair<E>> EnumNameTable(E) { \
        return E##Names;                                                        \
    }

// The name table, and the name as the enum's JSON form (for enums whose every
// use, content and settings alike, is by name).
#define ENG_ENUM_JSON(E, ...)                              \
    ENG_ENUM_NAMES(E, __VA_ARGS__)                         \
    inline void from_json(const nlohmann::json& j, E& e) { \
        ::eng::EnumFromJson(j, e, false);                  \
    }                                                      \
    inline void to_json(nlohmann::json& j, E e) {          \
        ::eng::EnumToJson(j, e);                           \
    }
