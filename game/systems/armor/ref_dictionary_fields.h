// The reference-valued dictionary form now lives in the base, for every floor.
#pragma once

#include "core/ref_dictionary_fields.h"
