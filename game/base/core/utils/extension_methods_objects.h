// ExtensionMethods, scene and collection helpers: run an action over a
// collection, components under an object (not on it), destroying children.
#pragma once

#include <vector>

#include "scene/object.h"

namespace ExtensionMethods {

// Calls `action` on each element; returns `source` for chaining.
template <class Range, class Action>
Range& ForEach(Range& source, Action&& action) {
    for (auto& e : source) action(e);
    return source;
}

// The T components in `obj`'s subtree, without those on `obj` itself.
template <class T>
std::vector<T*> GetComponentsInChildrenOnly(const eng::Object& obj, bool includeInactive = false) {
    std::vector<T*> out;
    if (!includeInactive && !obj.activeInHierarchy()) return out;
    for (const auto& child : obj.children()) {
        auto found = child->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), found.begin(), found.end());
    }
    return out;
}

// Destroys every child object (at the end of the frame, as any Destroy).
void DestroyChildren(eng::Transform& transform);
void DestroyChildren(eng::Object& sceneObject);

}  // namespace ExtensionMethods
