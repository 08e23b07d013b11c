#include "camera/perlin.h"

#include <cmath>

namespace eng {

namespace {

std::uint32_t Hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// A slope in -1..1 for lattice point `i`.
float Gradient(std::int64_t i, std::uint32_t seed) {
    std::uint32_t h = Hash(std::uint32_t(i) ^ Hash(seed + 0x9e3779b9U));
    return float(h) / float(0xffffffffU) * 2 - 1;
}

}  // namespace

float Perlin1D(double x, std::uint32_t seed) {
    const double fl = std::floor(x);
    const auto i = static_cast<std::int64_t>(fl);
    const float f = float(x - fl);
    const float fade = f * f * f * (f * (f * 6 - 15) + 10);
    const float a = Gradient(i, seed) * f;
    const float b = Gradient(i + 1, seed) * (f - 1);
    // Two slopes meeting mid-cell reach at most 0.5; scale to about -1..1.
    return 2 * (a + (b - a) * fade);
}

}  // namespace eng
