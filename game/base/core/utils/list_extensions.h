// ListExtensions: bounds-checked reads from a list.
#pragma once

#include <vector>

namespace ListExtensions {

// True and the element when `index` is inside the list; false and a
// default-built value otherwise.
template <class T>
bool TryGet(const std::vector<T>& list, int index, T& value) {
    if (index < 0 || size_t(index) >= list.size()) {
        value = T{};
        return false;
    }
    value = list[size_t(index)];
    return true;
}

}  // namespace ListExtensions
