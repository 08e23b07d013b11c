/*
 * Searches an object's children by name, either one level deep or through the whole subtree, and
 * sends each failed search through Missing, which optionally logs and returns null. The starting
 * object itself is never tested.
 */
#include "core/utils/ks_scene_object_extensions.h"

#include <string>

#include "scene/world.h"

namespace KsSceneObjectExtensions {
namespace {

eng::Object* Missing(const eng::Object& obj, std::string_view n, bool assert) {
    if (assert) obj.world().log().Error(obj.name() + " do not have object " + std::string(n));
    return nullptr;
}

eng::Object* FindRec(const eng::Object& obj, std::string_view n) {
    for (const auto& child : obj.children()) {
        if (child->name() == n) return child.get();
        if (eng::Object* found = FindRec(*child, n)) return found;
    }
    return nullptr;
}

}  // namespace

eng::Object* GetChildObjectByName(const eng::Object& obj, std::string_view n, bool assert) {
    for (const auto& child : obj.children())
        if (child->name() == n) return child.get();
    return Missing(obj, n, assert);
}

eng::Object* GetChildObjectByNameRec(const eng::Object& obj, std::string_view n, bool assert) {
    // FindRec stays silent on a miss, so the error is logged once for the whole search and not
    // once per branch.
    if (eng::Object* found = FindRec(obj, n)) return found;
    return Missing(obj, n, assert);
}

eng::Object* GetChildObjectByNameStart(const eng::Object& obj, std::string_view n, bool assert) {
    // The first match in child order wins, and an empty n matches the first child.
    for (const auto& child : obj.children())
        if (child->name().starts_with(n)) return child.get();
    return Missing(obj, n, assert);
}

}  // namespace KsSceneObjectExtensions
