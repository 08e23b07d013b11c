// The kind tags (Component::kindTag) of the interface components its tree
// walk looks for on every node.
#pragma once

#include <cstdint>

#include "scene/object.h"

namespace eng {

enum UiKindTag : std::uint8_t {
    kUiGraphicTag = 0x21,
    kUiCanvasGroupTag = 0x22,
    kUiRectTransformTag = 0x23,
    kUiCanvasTag = 0x24,
};

// The first component of `o` with `tag`, as T (the type that sets it).
template <class T>
T* FirstUiTagged(const Object& o, std::uint8_t tag) {
    for (auto& c : o.components())
        if (c->kindTag() == tag) return static_cast<T*>(c.get());
    return nullptr;
}

}  // namespace eng
