// Registers the camera components with a World's type registry, so content
// files can name them.
#pragma once

#include "reflect/reflect.h"

namespace eng {

void RegisterCameraTypes(TypeRegistry& types);

}  // namespace eng
