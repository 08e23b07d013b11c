// Text tweens: a label's text typed in over time, the characters not yet
// settled shown as scrambled placeholders. The label is reached through a
// getter and a setter, so any text component can use it.
#pragma once

#include <functional>
#include <string>

#include "tween/tween.h"

namespace eng {

class World;

// What the unsettled characters show.
enum class ScrambleMode { None, Numerals, Uppercase, All };

// Settles `end` from left to right over `duration`; the characters still to
// settle show random characters of `scramble` (None: they are left out). The
// scramble draws are seeded from the text and the frame, so runs repeat. Killing the
// tween leaves the text where it was; completing it sets `end`.
Tween DOText(World& world, const Shared* target, std::function<void(const std::string&)> setter,
             std::string end, float duration, ScrambleMode scramble = ScrambleMode::None);

// The text shown at progress `p` (0..1): the first round(p * n) characters of
// `end`, then scrambled characters up to its length. `draw(k)` gives an index in [0, k).
std::string ScrambledText(const std::string& end, float p, ScrambleMode scramble,
                          const std::function<int(int)>& draw);

}  // namespace eng
