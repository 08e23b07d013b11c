#include "core/utils/extension_methods_objects.h"

#include "scene/world.h"

namespace ExtensionMethods {

void DestroyChildren(eng::Transform& transform) {
    DestroyChildren(transform.object());
}

void DestroyChildren(eng::Object& sceneObject) {
    // Copy the list: a destroy may reshape it.
    std::vector<eng::Object*> children;
    for (const auto& child : sceneObject.children()) children.push_back(child.get());
    for (eng::Object* child : children) sceneObject.world().Destroy(child);
}

}  // namespace ExtensionMethods
