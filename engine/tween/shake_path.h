// The zig-zag path of a shake: offsets from the rest value at evenly spaced
// times, zero at both ends, each leg turning back from the previous one by up
// to `randomness` degrees. Pure, so a seed always gives the same path.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace eng {

std::vector<glm::vec3> MakeShakePath(std::uint32_t seed, float duration, const glm::vec3& strength,
                                     int vibrato, float randomness, bool fadeOut);

// The offset at progress `u` (0..1) along the path, linear between keys.
glm::vec3 SampleShakePath(const std::vector<glm::vec3>& path, float u);

}  // namespace eng
