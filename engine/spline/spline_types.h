// Registers the spline components with a World's type registry.
#pragma once

#include "reflect/reflect.h"

namespace eng {

void RegisterSplineTypes(TypeRegistry& types);

}  // namespace eng
