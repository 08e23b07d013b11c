// ExtensionMethods: the general helper group (numbers, randomness, scene
// objects). Include this to get all of it.
#pragma once

#include "core/utils/extension_methods_numbers.h"
#include "core/utils/extension_methods_objects.h"
#include "core/utils/extension_methods_random.h"
