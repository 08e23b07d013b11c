// ExtensionMethods, random helpers. Nothing here owns a generator: callers
// pass one (normally world.rng()) so a run stays reproducible from its seed.
#pragma once

#include <cmath>
#include <limits>
#include <random>
#include <utility>

#include <glm/vec3.hpp>

#include "core/utils/ks_enum_extensions.h"

namespace ExtensionMethods {

// (r1 * forceX, r2 * forceY, r3 * forceZ) with three independent draws from
// [rangeMin, rangeMax]. `that` only names what the offset is for.
inline glm::vec3 Random(const glm::vec3& /*that*/, float rangeMin, float rangeMax, float forceX,
                        float forceY, float forceZ, std::mt19937& rng) {
    // Closed range: the top value can come out too.
    std::uniform_real_distribution<float> draw(
        rangeMin, std::nextafter(rangeMax, std::numeric_limits<float>::max()));
    float r1 = draw(rng);
    float r2 = draw(rng);
    float r3 = draw(rng);
    return {r1 * forceX, r2 * forceY, r3 * forceZ};
}

// In place: from the last index down to 1, swap element i with a uniformly
// drawn index in [0, i]. Any random-access container (vector, array, span).
template <class List>
void Shuffle(List& list, std::mt19937& rng) {
    using std::swap;
    for (size_t i = list.size(); i-- > 1;) {
        std::uniform_int_distribution<size_t> pick(0, i);
        swap(list[i], list[pick(rng)]);
    }
}

using KSEnumExtensions::RandomEnumValue;

}  // namespace ExtensionMethods
