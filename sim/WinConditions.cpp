// The test of a chapter's targets against the far end of the time line.
#include "sim/Simulation.h"
#include "sim/TargetReading.h"

// Decides whether a chapter's targets hold: each is paired with the last slice of its city or of
// the totals, and the first failed reading settles the answer. A city the level lacks gives null,
// which readTarget passes as untested.
const tPopulation* Simulation::farPast(const tWinCond& target) const {
    if (target.cityId <= 0) return &totals_[kSliceCount - 1];
    if (!level_ || !level_->city(target.cityId)) return nullptr;
    // City ids start at 1 and each city owns kSliceCount entries in a row, so city 3 ends at 2 *
    // kSliceCount + kSliceCount - 1.
    return &cities_[static_cast<std::size_t>(target.cityId - 1) * kSliceCount + kSliceCount - 1];
}

const tPopulation* Simulation::shownFarPast(const tWinCond& target) const {
    if (target.cityId <= 0) return &shownTotals()[kSliceCount - 1];
    if (!level_ || !level_->city(target.cityId)) return nullptr;
    return &shownHistory(static_cast<std::size_t>(target.cityId - 1))[kSliceCount - 1];
}

bool Simulation::checkTargets() const {
    for (const auto& w : level_->winConds)
        if (!readTarget(*w, farPast(*w)).holds) return false;
    return true;
}
