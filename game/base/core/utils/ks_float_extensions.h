// KsFloatExtensions: number-to-text helpers for timers.
#pragma once

#include <string>

namespace KsFloatExtensions {

// Whole seconds (cut off) as "mm:ss": 75.9 gives "01:15". Minutes grow past
// two digits when they need to.
std::string ToStringTime(float seconds);

}  // namespace KsFloatExtensions
