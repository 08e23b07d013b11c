// ExtensionMethods, number helpers: short score texts with a magnitude suffix,
// clamped linear remapping and per-component rounding of vectors.
#pragma once

#include <string>

#include <glm/vec3.hpp>

namespace ExtensionMethods {

// 899 -> "899", 1234 -> "1.2k", 2.5e6 -> "2.5M". Each step up divides by 1000
// and keeps one decimal, cut off rather than rounded; the suffixes run
// "", k, M, B, T, then aa..az and ba..bz.
std::string ConvertFloat(double Score);

// `value` clamped to [from1, to1], then mapped linearly onto [from2, to2].
float Remap(float value, float from1, float to1, float from2, float to2);

// Each component rounded to `decimalPlaces` (0..15) decimals, an exact half
// going to the even neighbour.
glm::vec3 Round(const glm::vec3& vector3, int decimalPlaces);

}  // namespace ExtensionMethods
