// KsArrayExtensions: copies of arrays shuffled, shortened or filtered.
#pragma once

#include <random>
#include <type_traits>
#include <vector>

#include "core/utils/extension_methods_random.h"
#include "scene/component.h"

namespace KsArrayExtensions {

// A shuffled copy (pass world.rng()).
template <class T>
std::vector<T> Random(std::vector<T> array, std::mt19937& rng) {
    ExtensionMethods::Shuffle(array, rng);
    return array;
}

// The array itself, shuffled in place.
template <class T>
std::vector<T>& RandomSelf(std::vector<T>& array, std::mt19937& rng) {
    ExtensionMethods::Shuffle(array, rng);
    return array;
}

// A copy one shorter, without the element at `index`; an index outside the
// array gives an unchanged copy.
template <class T>
std::vector<T> RemoveAt(const std::vector<T>& array, int index) {
    std::vector<T> out(array);
    if (index >= 0 && size_t(index) < out.size()) out.erase(out.begin() + index);
    return out;
}

// A copy with only the components that are enabled (null entries dropped).
template <class T>
std::vector<T*> RemoveDisable(const std::vector<T*>& array) {
    static_assert(std::is_base_of_v<eng::Component, T>, "RemoveDisable filters components");
    std::vector<T*> out;
    for (T* c : array)
        if (c && c->enabled()) out.push_back(c);
    return out;
}

}  // namespace KsArrayExtensions
