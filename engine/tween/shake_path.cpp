/*
 * Builds the keys of a shake from a seeded generator, then reads offsets between them. Each swing
 * starts from the reverse of the one before, so a key depends on the draws made before it, and
 * adding or reordering a draw changes the path a given seed produces.
 */
#include "tween/shake_path.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

namespace {

glm::vec3 RandomDirection(std::mt19937& rng) {
    std::uniform_real_distribution<float> height(-1.f, 1.f);
    std::uniform_real_distribution<float> turn(0.f, 2 * std::numbers::pi_v<float>);
    float z = height(rng);
    float a = turn(rng);
    // Uniform height and turn spread the directions evenly over the sphere; the max keeps rounding
    // from giving sqrt a negative.
    float r = std::sqrt(std::max(0.f, 1 - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

}  // namespace

std::vector<glm::vec3> MakeShakePath(std::uint32_t seed, float duration, const glm::vec3& strength,
                                     int vibrato, float randomness, bool fadeOut) {
    std::mt19937 rng(seed);
    // A vibrato of 10 over 0.5 s gives 5 legs and 6 keys; the minimum of 2 leaves one key between
    // the zero ends.
    const int legs = std::max(2, int(std::lround(std::max(0, vibrato) * std::max(0.f, duration))));
    const float spread = std::clamp(randomness, 0.f, 180.f);
    std::uniform_real_distribution<float> angle(-spread, spread);

    std::vector<glm::vec3> path(size_t(legs) + 1, glm::vec3(0));
    glm::vec3 dir = RandomDirection(rng);
    for (int k = 1; k < legs; ++k) {
        if (k > 1) {
            // Swing back, turned about some axis across the swing.
            glm::vec3 back = -dir;
            glm::vec3 across = glm::cross(back, RandomDirection(rng));
            // A draw parallel to the swing gives a zero cross product, which normalize would turn
            // into NaN; X serves when the swing itself lies along Y.
            if (glm::dot(across, across) < 1e-8f) across = glm::cross(back, glm::vec3(0, 1, 0));
            if (glm::dot(across, across) < 1e-8f) across = glm::vec3(1, 0, 0);
            dir = glm::normalize(glm::angleAxis(glm::radians(angle(rng)), glm::normalize(across)) *
                                 back);
        }
        const float fade = fadeOut ? 1 - float(k) / float(legs) : 1.f;
        path[size_t(k)] = dir * strength * fade;
    }
    return path;
}

glm::vec3 SampleShakePath(const std::vector<glm::vec3>& path, float u) {
    if (path.size() < 2) return glm::vec3(0);
    const float legs = float(path.size() - 1);
    const float s = std::clamp(u, 0.f, 1.f) * legs;
    // At u = 1 with 6 keys, s is 5; capping i at 4 keeps path[i + 1] in range.
    const size_t i = std::min(size_t(s), path.size() - 2);
    return glm::mix(path[i], path[i + 1], s - float(i));
}

}  // namespace eng
