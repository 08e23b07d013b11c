// KSEnumExtensions: listing and drawing values of an enumeration. C++ cannot
// list an enum's members, so each enum that wants these helpers specialises
// EnumValues<T> with its members in declaration order:
//
//   template <> struct EnumValues<ModuleType> {
//       static constexpr std::array values{ModuleType::NONE, ModuleType::Turret, ...};
//   };
#pragma once

#include <random>
#include <type_traits>
#include <vector>

template <class T>
struct EnumValues;  // specialised per enum: static constexpr std::array values{...}

namespace KSEnumExtensions {

// Every value of T in declaration order.
template <class T>
std::vector<T> GetAllItems() {
    const auto& values = EnumValues<T>::values;
    return std::vector<T>(values.begin(), values.end());
}

// Every value of T, in declaration order, whose bits all lie within `value`
// (a flags test, so a 0 member always qualifies).
template <class T>
std::vector<T> GetAllSelectedItems(T value) {
    using U = std::underlying_type_t<T>;
    std::vector<T> out;
    for (T v : EnumValues<T>::values)
        if ((U(v) & U(value)) == U(v)) out.push_back(v);
    return out;
}

// A uniformly drawn value of T (pass world.rng()).
template <class T>
T RandomEnumValue(std::mt19937& rng) {
    const auto& values = EnumValues<T>::values;
    static_assert(values.size() > 0, "an enum needs at least one value to draw from");
    std::uniform_int_distribution<size_t> pick(0, values.size() - 1);
    return values[pick(rng)];
}

}  // namespace KSEnumExtensions
