// KsSceneObjectExtensions: find a child object by name. When nothing matches
// and `assert` is set, the miss is reported as an error on the object's World
// log ("<obj> do not have object <n>"); the result is then nullptr.
#pragma once

#include <string_view>

#include "scene/object.h"

namespace KsSceneObjectExtensions {

// The first direct child named `n` (grandchildren are not looked at).
eng::Object* GetChildObjectByName(const eng::Object& obj, std::string_view n, bool assert = true);
// The first descendant named `n`, depth first: a child is tested, then its
// whole subtree, before the next sibling.
eng::Object* GetChildObjectByNameRec(const eng::Object& obj, std::string_view n,
                                     bool assert = true);
// The first direct child whose name starts with `n`.
eng::Object* GetChildObjectByNameStart(const eng::Object& obj, std::string_view n,
                                       bool assert = true);

}  // namespace KsSceneObjectExtensions
