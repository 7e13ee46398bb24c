// Amounts in millions turned into whole numbers of people, the two ways targets and texts need.
#pragma once
#include <climits>
#include <cmath>

namespace wholePeople {

// Saturates instead of overflowing; a non-number gives 0 (callers that care test for it first).
inline int saturate(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return INT_MAX;
    if (v <= -2147483648.0) return INT_MIN;
    return static_cast<int>(v);
}

// amount x 1,000,000 rounded to a 32-bit float, then to the nearest integer, ties to even.
inline int rounded(float millions) {
    const float product = static_cast<float>(static_cast<double>(millions) * 1000000.0);
    return saturate(std::nearbyint(static_cast<double>(product)));
}

// amount x 1,000,000 taken exactly (a float times 10^6 fits a double) and truncated toward zero.
inline int truncated(float millions) {
    return saturate(std::trunc(static_cast<double>(millions) * 1000000.0));
}

}  // namespace wholePeople
