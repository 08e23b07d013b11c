/*
 * Adds the animator component and its controller asset to a TypeRegistry.
 */
#include "anim/animator.h"
#include "reflect/reflect.h"

namespace eng {

void RegisterAnimTypes(TypeRegistry& types) {
    types.Register<Animator>();
    types.Register<AnimatorController>();
}

}  // namespace eng
