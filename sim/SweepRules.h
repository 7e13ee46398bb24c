// The small rules both sweeps of the slices share (the Simulation's, and the search's RouteSweep),
// kept in one place so the two cannot drift apart.
#pragma once
#include "model/tProfile.h"
#include "model/tCity.h"

namespace sweepRules {

inline constexpr int kSteps = kSliceCount - 1;

// y when y <= x or when either is not a number, else x: a non-number quotient (a route of
// distance 0) thus moves the whole amount.
inline double minRule(double x, double y) { return y > x ? x : y; }

// A chapter without a profile behaves as if that people neither fought, died nor moved.
inline const tProfile& profileOrNeutral(const tProfileRef& profile) {
    static const tProfile neutral{0.0f, 1.0f, 0.0f};
    return profile ? *profile : neutral;
}

}  // namespace sweepRules
