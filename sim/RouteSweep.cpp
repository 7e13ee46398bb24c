// The Simulation's sweep of the slices, for plans of timed routes, worked out again only where a
// plan differs from the one before.
#include "sim/RouteSweep.h"
#include "sim/SweepRules.h"
#include <algorithm>
#include "sim/TargetReading.h"

namespace {

using sweepRules::kSteps;
using sweepRules::minRule;
using sweepRules::profileOrNeutral;

void migrate(float& toS, float& fromQ, double rate) {
    const double m = minRule(rate, static_cast<double>(fromQ));
    toS = static_cast<float>(static_cast<double>(toS) + m);
    fromQ = static_cast<float>(static_cast<double>(fromQ) - m);
}

}  // namespace

RouteSweep::RouteSweep(const tLevelRef& level) : level_(level) {
    cities_ = level ? level->cities.size() : 0;
    const tProfile& our = profileOrNeutral(level ? level->ourProfile : nullptr);
    const tProfile& other = profileOrNeutral(level ? level->otherProfile : nullptr);
    our_[0] = our.aggression, our_[1] = our.mortality, our_[2] = our.migration;
    other_[0] = other.aggression, other_[1] = other.mortality, other_[2] = other.migration;
    faminesAt_.assign(kSliceCount, {});
    if (level)
        for (int i = 1; i <= kSteps; ++i) {
            const float stepTime = static_cast<float>(i - 1) / 200.0f;
            for (const auto& f : level->famines)
                if (f && f->cityId >= 1 && static_cast<std::size_t>(f->cityId) <= cities_ && f->start <= stepTime &&
                    f->stop >= stepTime)
                    faminesAt_[static_cast<std::size_t>(i)].push_back({static_cast<std::size_t>(f->cityId - 1), f->rate});
        }
    for (int p = 0; p < 2; ++p) rate_[p].assign(cities_ * cities_, 0.0);
    for (std::size_t s = 0; s < cities_; ++s)
        for (std::size_t q = 0; q < cities_; ++q) {
            if (s == q) continue;
            tArrow route{.from = level->cities[s], .toward = level->cities[q]};
            route.init();
            rate_[0][s * cities_ + q] = our_[2] / static_cast<double>(route.distance);
            rate_[1][s * cities_ + q] = other_[2] / static_cast<double>(route.distance);
        }
    // The empty plan, every city every step: what a city no route touches does.
    empty_.assign(kSliceCount * cities_, tPopulation{});
    slices_.assign(kSliceCount * cities_, tPopulation{});
    far_.assign(cities_, tPopulation{});
    work_.assign(cities_, tPopulation{});
    activeFrom_.assign(cities_, 1);
    for (std::size_t c = 0; c < cities_; ++c) {
        const tPopulationRef& present = level->cities[c]->present;
        if (present) empty_[c] = slices_[c] = *present;
        touchedList_.push_back(c);
    }
    routes_.clear();
    sweepFrom(1);
    std::copy(slices_.begin(), slices_.end(), empty_.begin());
    play({});
}

int RouteSweep::firstDifference(std::span<const Route> routes) const {
    // Before the returned step the routes open at each step, in order, are the same in both plans:
    // a route that differs changes nothing before it first opens (in either plan), and one whose
    // close alone moved nothing before the earlier of its closes.
    int first = kSliceCount;
    auto consider = [&](const Route& r) {
        if (r.firstStep < r.endStep) first = std::min(first, r.firstStep);
    };
    const std::size_t common = std::min(routes.size(), routes_.size());
    for (std::size_t k = 0; k < common; ++k) {
        const Route& now = routes[k];
        const Route& was = routes_[k];
        if (now == was) continue;
        if (now.from == was.from && now.toward == was.toward && now.type == was.type && now.firstStep == was.firstStep) {
            if (now.firstStep < std::max(now.endStep, was.endStep))
                first = std::min(first, std::max(now.firstStep, std::min(now.endStep, was.endStep)));
            continue;
        }
        consider(now);
        consider(was);
    }
    for (std::size_t k = common; k < routes.size(); ++k) consider(routes[k]);
    for (std::size_t k = common; k < routes_.size(); ++k) consider(routes_[k]);
    return first;
}

void RouteSweep::play(std::span<const Route> routes) {
    int from = firstDifference(routes);
    routes_.assign(routes.begin(), routes.end());
    // The cities this plan touches, each from the first step a route touching it is open: before
    // that it has the empty plan's slices, which are read from there rather than copied.
    std::fill(activeFrom_.begin(), activeFrom_.end(), kSliceCount);
    for (const Route& r : routes_)
        if (r.firstStep < r.endStep)
            for (int c : {r.from, r.toward}) {
                int& at = activeFrom_[static_cast<std::size_t>(c)];
                at = std::min(at, r.firstStep);
            }
    touchedList_.clear();
    for (std::size_t c = 0; c < cities_; ++c)
        if (activeFrom_[c] <= kSteps) touchedList_.push_back(c);
    // In the order they start working, so that the cities at work in a step are a prefix.
    std::sort(touchedList_.begin(), touchedList_.end(),
              [&](std::size_t x, std::size_t y) { return activeFrom_[x] < activeFrom_[y]; });
    for (int p = 0; p < 2; ++p) {
        rates_[p].resize(routes_.size());
        for (std::size_t k = 0; k < routes_.size(); ++k)
            rates_[p][k] = rate_[p][static_cast<std::size_t>(routes_[k].from) * cities_ + static_cast<std::size_t>(routes_[k].toward)];
    }
    if (from <= kSteps) sweepFrom(from);

    tPopulation total{};
    for (std::size_t c = 0; c < cities_; ++c) {
        far_[c] = activeFrom_[c] <= kSteps ? slices_[kSteps * cities_ + c] : empty_[kSteps * cities_ + c];
        total.a += far_[c].a;
        total.b += far_[c].b;
    }
    total_ = total;
    targetsMet_ = true;
    if (!level_) return;
    for (const auto& w : level_->winConds) {
        const tPopulation* far = w->cityId <= 0 ? &total_
                                 : static_cast<std::size_t>(w->cityId) <= cities_ ? &far_[static_cast<std::size_t>(w->cityId - 1)]
                                                                                    : nullptr;
        if (!readTarget(*w, far).holds) {
            targetsMet_ = false;
            return;
        }
    }
}

template <bool OurLives, bool OtherLives>
void RouteSweep::sweepSteps(int step) {
    const double thinOur = -other_[0], thinOther = -our_[0];
    const double mortalityOur = our_[1], mortalityOther = other_[1];
    tPopulation* work = work_.data();
    std::size_t working = 0;
    // The cities already at work carry on from the slice before the first step made again.
    while (working < touchedList_.size() && activeFrom_[touchedList_[working]] < step) {
        const std::size_t c = touchedList_[working++];
        work[c] = slices_[static_cast<std::size_t>(step - 1) * cities_ + c];
    }
    for (int i = step; i <= kSteps; ++i) {
        const std::size_t row = static_cast<std::size_t>(i) * cities_;
        // A city starting work now starts from the empty plan's slice before.
        while (working < touchedList_.size() && activeFrom_[touchedList_[working]] <= i) {
            const std::size_t c = touchedList_[working++];
            work[c] = empty_[row - cities_ + c];
        }
        for (std::size_t k = 0; k < routes_.size(); ++k) {
            const Route& r = routes_[k];
            if (!openAt(r, i)) continue;
            tPopulation& s = work[static_cast<std::size_t>(r.from)];
            tPopulation& q = work[static_cast<std::size_t>(r.toward)];
            if (carriesOur(r.type)) migrate(s.a, q.a, rates_[0][k]);
            if (carriesOther(r.type)) migrate(s.b, q.b, rates_[1][k]);
        }
        for (const Famine& f : faminesAt_[static_cast<std::size_t>(i)]) {
            if (activeFrom_[f.city] > i) continue;
            tPopulation& p = work[f.city];
            p.a = static_cast<float>(static_cast<double>(p.a) * f.rate);
            p.b = static_cast<float>(static_cast<double>(p.b) * f.rate);
        }
        tPopulation* kept = slices_.data() + row;
        for (std::size_t n = 0; n < working; ++n) {
            const std::size_t c = touchedList_[n];
            tPopulation& p = work[c];
            const double a = p.a;
            const double b = p.b;
            const float u = static_cast<float>(minRule(a, thinOur * b));
            const double w = minRule(b, thinOther * a);
            const double a2 = a - a * u;
            const double b2 = b - b * w;
            // Times a mortality of exactly one is the same number: skipped, it only lengthens the step.
            p.a = static_cast<float>(OurLives ? a2 : a2 * mortalityOur);
            p.b = static_cast<float>(OtherLives ? b2 : b2 * mortalityOther);
            kept[c] = p;
        }
    }
}

void RouteSweep::sweepFrom(int step) {
    const bool our = our_[1] == 1.0, other = other_[1] == 1.0;
    if (our && other) sweepSteps<true, true>(step);
    else if (our) sweepSteps<true, false>(step);
    else if (other) sweepSteps<false, true>(step);
    else sweepSteps<false, false>(step);
}

const tPopulation& RouteSweep::farPast(std::size_t city) const { return far_[city]; }
