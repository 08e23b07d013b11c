/*
 * Shows a text by tweening a progress value from 0 to 1 and handing the setter a fresh string at
 * each step. ScrambledText builds that string from the settled start of the final text plus, when
 * scrambling, one random placeholder for each remaining character.
 */
#include "tween/text_tween.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string_view>

#include "scene/world.h"
#include "tween/tween_system.h"

namespace eng {

namespace {
std::string_view ScrambleChars(ScrambleMode mode) {
    switch (mode) {
        case ScrambleMode::Numerals:
            return "0123456789";
        case ScrambleMode::Uppercase:
            return "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        case ScrambleMode::All:
            return "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        case ScrambleMode::None:
            break;
    }
    return {};
}
}  // namespace

std::string ScrambledText(const std::string& end, float p, ScrambleMode scramble,
                          const std::function<int(int)>& draw) {
    const size_t n = end.size();
    // For "hello" at p = 0.5, 2.5 rounds to 3: "hel" is settled and two characters remain.
    const size_t settled = std::min(n, size_t(std::lround(std::clamp(p, 0.f, 1.f) * float(n))));
    std::string out = end.substr(0, settled);
    const std::string_view chars = ScrambleChars(scramble);
    // Returning here also keeps draw from being called with 0, which in DOText would be a modulo
    // by zero.
    if (chars.empty()) return out;
    for (size_t i = settled; i < n; ++i) out.push_back(chars[size_t(draw(int(chars.size())))]);
    return out;
}

Tween DOText(World& world, const Shared* target, std::function<void(const std::string&)> setter,
             std::string end, float duration, ScrambleMode scramble) {
    // Cosmetic draws from a generator of its own: the game's sequence stays
    // the same whether or not a label is animating.
    auto rng = std::make_shared<std::minstd_rand>(std::uint32_t(std::hash<std::string>{}(end)) +
                                                  std::uint32_t(world.time().frameCount));
    // The generator is held by shared pointer, so copies of this lambda continue one sequence
    // instead of each repeating it.
    auto draw = [rng](int k) { return int((*rng)() % std::uint32_t(k)); };
    return TweenSystem::Install(world)
        .Float(0, 1, duration,
               [setter, end, scramble, draw](float p) {
                   setter(p >= 1 ? end : ScrambledText(end, p, scramble, draw));
               })
        .SetTarget(target);
}

}  // namespace eng
