// One-dimensional Perlin (gradient) noise: smooth, repeatable, about -1..1,
// zero at whole numbers. Each seed gives an unrelated curve.
#pragma once

#include <cstdint>

namespace eng {

float Perlin1D(double x, std::uint32_t seed);

}  // namespace eng
