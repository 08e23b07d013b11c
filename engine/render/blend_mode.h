// How particles and trails mix with what is behind them.
#pragma once

#include "reflect/enum_names.h"

namespace eng {

enum class BlendMode { Alpha, Additive };
ENG_ENUM_JSON(BlendMode, {BlendMode::Alpha, "alpha"}, {BlendMode::Additive, "additive"})

}  // namespace eng
