// ESide: the hand a shot starts from.
#pragma once

#include <cstdint>

enum class ESide : std::int32_t { Left = 0, Right = 1 };
