// The 201 population slices, the famines in force and the time cursor.
#include "sim/Simulation.h"
#include "sim/SweepRules.h"

namespace {

using sweepRules::kSteps;
using sweepRules::minRule;
using sweepRules::profileOrNeutral;

// The limit is whatever `fromQ` still holds: with a quotient of 1500 and 1000 people there, m is
// 1000 and `fromQ` ends at 0. The quotient has to be the first argument of `minRule`, because a
// non-number there selects the second one. Swapping them would put the non-number into both
// amounts.
template <class Number>
void migrate(Number& toS, Number& fromQ, double speed, float distance) {
    const double m = minRule(speed / static_cast<double>(distance), static_cast<double>(fromQ));
    toS = static_cast<Number>(static_cast<double>(toS) + m);
    fromQ = static_cast<Number>(static_cast<double>(fromQ) - m);
}

}  // namespace

// Without a chapter the slices and the route list stay as they are. While slices are held,
// `targetsMet_` and the slices keep their last values, so neither describes the log until the hold
// ends. The targets are tested only once the new slices are in place.
void Simulation::recompute() {
    if (!level_) {
        targetsMet_ = true;  // nothing to meet
        return;
    }
    if (slicesHeld_) {
        slicesOwed_ = true;
        computeRouteList();
        return;
    }
    slicesOwed_ = false;
    computeSlices();
    targetsMet_ = checkTargets();
    computeRouteList();
}

void Simulation::computeSlices() {
    sweep<float>(cities_, totals_, work_);
    // The double sweep costs as much again, so it is only marked as due here and runs when a shown
    // figure is asked for.
    shownStale_ = true;
}

void Simulation::holdSlices(bool hold) {
    slicesHeld_ = hold;
    // `slicesHeld_` must already be false here, or `recompute` would take its held branch and
    // merely owe the slices again. If no edit came during the hold, nothing is worked out.
    if (!hold && slicesOwed_) recompute();
}

// Const for callers, yet it fills the mutable cache and moves the shared `replay_` along the time
// line. Code that needs the replay at a certain time must therefore rewind and advance it first,
// as `updateView` does.
void Simulation::computeShown() const {
    if (!shownStale_) return;
    if (!level_) {
        shownCities_.clear();
        shownTotals_ = {};
        shownStale_ = false;
        return;
    }
    sweep<double>(shownCities_, shownTotals_, shownWork_);
    shownStale_ = false;
}

// The slices from the present into the far past, every amount kept in `Number` between the steps:
// float is the simulation the targets are tested on; double gives the figures shown, in which a
// migration moves people without float rounding making or losing any.
template <class Number>
void Simulation::sweep(std::vector<tPopulation>& cities, std::array<tPopulation, kSliceCount>& totals,
                       std::vector<Amounts<Number>>& work) const {
    const tProfile& our = profileOrNeutral(level_->ourProfile);
    const tProfile& other = profileOrNeutral(level_->otherProfile);
    const std::size_t n = level_->cities.size();
    cities.resize(n * kSliceCount);
    replay_.rewind();
    // A famine naming no city is listed but acts nowhere.
    famines_.clear();
    // City numbers start at 1 and places in `work` at 0, so city 3 becomes index 2. The range test
    // also keeps `work[f.city]` within bounds later on.
    for (const auto& f : level_->famines)
        if (f && f->cityId >= 1 && static_cast<std::size_t>(f->cityId) <= n)
            famines_.push_back({f->start, f->stop, f->rate, static_cast<std::size_t>(f->cityId - 1)});

    // `work` holds every city at the slice being made; each step starts from the slice before.
    work.resize(n);
    auto keep = [&](std::size_t c, int i) {
        cities[c * kSliceCount + static_cast<std::size_t>(i)] = {static_cast<float>(work[c].a), static_cast<float>(work[c].b)};
    };
    Amounts<Number> total;
    for (std::size_t c = 0; c < n; ++c) {
        const tPopulationRef& present = level_->cities[c]->present;
        work[c] = present ? Amounts<Number>{present->a, present->b} : Amounts<Number>{};
        keep(c, 0);
        total.a += work[c].a;
        total.b += work[c].b;
    }
    totals[0] = {static_cast<float>(total.a), static_cast<float>(total.b)};

    float t = 0.0f;
    for (int i = 1; i <= kSteps; ++i) {
        // Routes are taken as they stand at the start of the step: step 1 uses those of time 0 and
        // makes slice 1, which stands for 0.005. `t` is then divided afresh from i, so rounding
        // does not pile up over 200 steps.
        replay_.advanceTo(t);
        const float stepTime = t;
        t = static_cast<float>(i) / 200.0f;

        // Routes act in turn on the same amounts, so their order matters: people brought into a
        // city by one route can be carried on by a later route in the same step.
        for (std::size_t k = 0; k < replay_.openCount(); ++k) {
            const RouteReplay::Entry& r = replay_.open(k);
            if (r.fromIndex < 0 || r.towardIndex < 0) continue;  // a city of no chapter being played
            Amounts<Number>& s = work[static_cast<std::size_t>(r.fromIndex)];
            Amounts<Number>& q = work[static_cast<std::size_t>(r.towardIndex)];
            if (carriesOur(r.arrowType)) migrate(s.a, q.a, our.migration, r.distance);
            if (carriesOther(r.arrowType)) migrate(s.b, q.b, other.migration, r.distance);
        }

        for (const Famine& f : famines_) {
            // Both ends count, tested at the start of the step: a famine with start and stop both
            // 0.5 acts once, in step 101. The rate is the share that survives, and famines
            // overlapping in one city multiply.
            if (!(f.start <= stepTime && f.stop >= stepTime)) continue;
            Amounts<Number>& p = work[f.city];
            p.a = static_cast<Number>(static_cast<double>(p.a) * f.rate);
            p.b = static_cast<Number>(static_cast<double>(p.b) * f.rate);
        }

        total = Amounts<Number>{};
        for (std::size_t c = 0; c < n; ++c) {
            Amounts<Number>& p = work[c];
            const double a = p.a;
            const double b = p.b;
            // Both losses are worked out from the amounts before the fight, so neither people
            // strikes first. With a = 0.9, b = 0.2 and an aggression of -0.5, u is 0.1 and a2 is
            // 0.81. Note that `u` is rounded to `Number` while `w` stays double; in the float
            // sweep, changing either can alter the last bits of the result.
            const Number u = static_cast<Number>(minRule(a, -static_cast<double>(other.aggression) * b));
            const double w = minRule(b, -static_cast<double>(our.aggression) * a);
            const double a2 = a - a * u;
            const double b2 = b - b * w;
            // Mortality is the share kept, not the share lost: 0.99 leaves 99 in 100, and 1 leaves
            // everyone.
            p.a = static_cast<Number>(a2 * our.mortality);
            p.b = static_cast<Number>(b2 * other.mortality);
            keep(c, i);
            total.a += p.a;
            total.b += p.b;
        }
        totals[i] = {static_cast<float>(total.a), static_cast<float>(total.b)};
    }
}

const tPopulation* Simulation::population(const tCityRef& city, int slice) const {
    return sliceOf(cities_, city, slice);
}

const tPopulation* Simulation::shownPopulation(const tCityRef& city, int slice) const {
    computeShown();
    return sliceOf(shownCities_, city, slice);
}

// The size test in the loop gives null for cities whose slices have not been worked out yet. The
// pointer leads into the vector itself, so it must not be kept across a recomputation that resizes
// it.
const tPopulation* Simulation::sliceOf(const std::vector<tPopulation>& slices, const tCityRef& city, int slice) const {
    if (!level_ || !city || slice < 0 || slice >= kSliceCount) return nullptr;
    const auto& cities = level_->cities;
    for (std::size_t c = 0; c < cities.size() && (c + 1) * kSliceCount <= slices.size(); ++c)
        if (cities[c] == city) return &slices[c * kSliceCount + static_cast<std::size_t>(slice)];
    return nullptr;
}

namespace {

// Uses the same inclusive bounds as the sweep, but keeps famines whose city number matches no
// city.
void listFamines(const tLevel* level, float t, tList<const tFamine>& active) {
    active.clear();
    if (!level) return;
    for (const auto& f : level->famines)
        if (f->start <= t && f->stop >= t) active.push_back(f);
}

}  // namespace

tList<const tFamine> Simulation::faminesAt(float t) const {
    tList<const tFamine> active;
    listFamines(level_.get(), t, active);
    return active;
}

bool Simulation::famineIn(const tCityRef& city) const {
    if (!level_ || !city) return false;
    for (const auto& f : faminesNow_)
        if (level_->city(f->cityId) == city) return true;
    return false;
}

bool Simulation::setTime(float t) {
    // Written as a negation so that a non-number, which fails every comparison, lands on 0
    // together with the negative times.
    if (!(t >= 0.0f)) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    if (t == time_) return false;
    time_ = t;
    updateView();
    return true;
}

void Simulation::updateView() {
    // The cursor may have moved back, and a sweep may have left the replay at the far end, so it
    // starts again from the present.
    replay_.rewind();
    replay_.advanceTo(time_);
    replay_.openRoutes(openRoutes_);
    listFamines(level_.get(), time_, faminesNow_);
}
