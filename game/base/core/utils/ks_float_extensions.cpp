#include "core/utils/ks_float_extensions.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace KsFloatExtensions {
namespace {

// At least two digits, the sign in front: -1 gives "-01".
std::string TwoDigits(long long v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%02lld", v < 0 ? "-" : "", std::llabs(v));
    return buf;
}

}  // namespace

std::string ToStringTime(float seconds) {
    // Keep the cut-off defined for any input (NaN reads as 0).
    long long s = 0;
    if (!std::isnan(seconds)) s = (long long)std::clamp<double>(seconds, INT_MIN, INT_MAX);
    return TwoDigits(s / 60) + ":" + TwoDigits(s % 60);
}

}  // namespace KsFloatExtensions
