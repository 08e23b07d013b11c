// How particles and trails mix with what is behind them.
#pragma once

#include "render/enum_json.h"

namespace eng {

enum class BlendMode { Alpha, Additive };
ENG_ENUM_JSON(BlendMode, {BlendMode::Alpha, "alpha"}, {BlendMode::Additive, "additive"})

}  // namespace eng
