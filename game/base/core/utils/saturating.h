// Stored counters come from a file anyone can edit: arithmetic on them stops
// at the int limits instead of overflowing.
#pragma once

#include <climits>

inline int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? INT_MAX : INT_MIN;
}

inline int SaturatingSub(int a, int b) {
    int diff = 0;
    if (!__builtin_sub_overflow(a, b, &diff)) return diff;
    return b > 0 ? INT_MIN : INT_MAX;
}
