// Registers the game's camera components with a World's type registry, so
// content files can name them.
#pragma once

#include "reflect/reflect.h"

void RegisterCameraGameTypes(eng::TypeRegistry& types);
