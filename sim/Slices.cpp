// The 201 population slices, the famines in force and the time cursor.
#include "sim/Simulation.h"

namespace {

constexpr int kSteps = kSliceCount - 1;

// y when y <= x or when either is not a number, else x: a non-number quotient (a route of
// distance 0) thus moves the whole amount.
double minRule(double x, double y) { return y > x ? x : y; }

// A chapter without a profile behaves as if that people neither fought, died nor moved.
const tProfile& profileOrNeutral(const tProfileRef& profile) {
    static const tProfile neutral{0.0f, 1.0f, 0.0f};
    return profile ? *profile : neutral;
}

void migrate(float& toS, float& fromQ, double speed, float distance) {
    const double m = minRule(speed / static_cast<double>(distance), static_cast<double>(fromQ));
    toS = static_cast<float>(static_cast<double>(toS) + m);
    fromQ = static_cast<float>(static_cast<double>(fromQ) - m);
}

}  // namespace

void Simulation::recompute() {
    if (!level_) {
        targetsMet_ = true;  // nothing to meet
        return;
    }
    computeSlices();
    targetsMet_ = checkTargets();
    computeRouteList();
}

void Simulation::computeSlices() {
    const tProfile& our = profileOrNeutral(level_->ourProfile);
    const tProfile& other = profileOrNeutral(level_->otherProfile);
    const std::size_t n = level_->cities.size();
    cities_.resize(n * kSliceCount);
    replay_.rewind();
    // A famine naming no city is listed but acts nowhere.
    famines_.clear();
    for (const auto& f : level_->famines)
        if (f && f->cityId >= 1 && static_cast<std::size_t>(f->cityId) <= n)
            famines_.push_back({f->start, f->stop, f->rate, static_cast<std::size_t>(f->cityId - 1)});

    // `work_` holds every city at the slice being made; each step starts from the slice before.
    work_.resize(n);
    tPopulation total;
    for (std::size_t c = 0; c < n; ++c) {
        const tPopulationRef& present = level_->cities[c]->present;
        work_[c] = present ? *present : tPopulation{};
        cities_[c * kSliceCount] = work_[c];
        total.plus(work_[c]);
    }
    totals_[0] = total;

    float t = 0.0f;
    for (int i = 1; i <= kSteps; ++i) {
        replay_.advanceTo(t);
        const float stepTime = t;
        t = static_cast<float>(i) / 200.0f;

        for (std::size_t k = 0; k < replay_.openCount(); ++k) {
            const RouteReplay::Entry& r = replay_.open(k);
            if (r.fromIndex < 0 || r.towardIndex < 0) continue;  // a city of no chapter being played
            tPopulation& s = work_[r.fromIndex];
            tPopulation& q = work_[r.towardIndex];
            if (r.arrowType == 1 || r.arrowType == 3) migrate(s.a, q.a, our.migration, r.distance);
            if (r.arrowType == 2 || r.arrowType == 3) migrate(s.b, q.b, other.migration, r.distance);
        }

        for (const Famine& f : famines_) {
            if (!(f.start <= stepTime && f.stop >= stepTime)) continue;
            tPopulation& p = work_[f.city];
            p.a = static_cast<float>(static_cast<double>(p.a) * f.rate);
            p.b = static_cast<float>(static_cast<double>(p.b) * f.rate);
        }

        total = tPopulation{};
        for (std::size_t c = 0; c < n; ++c) {
            tPopulation& p = work_[c];
            const double a = p.a;
            const double b = p.b;
            const float u = static_cast<float>(minRule(a, -static_cast<double>(other.aggression) * b));
            const double w = minRule(b, -static_cast<double>(our.aggression) * a);
            const double a2 = a - a * u;
            const double b2 = b - b * w;
            p.a = static_cast<float>(a2 * our.mortality);
            p.b = static_cast<float>(b2 * other.mortality);
            cities_[c * kSliceCount + i] = p;
            total.plus(p);
        }
        totals_[i] = total;
    }
}

const tPopulation* Simulation::population(const tCityRef& city, int slice) const {
    if (!level_ || !city || slice < 0 || slice >= kSliceCount) return nullptr;
    const auto& cities = level_->cities;
    for (std::size_t c = 0; c < cities.size() && (c + 1) * kSliceCount <= cities_.size(); ++c)
        if (cities[c] == city) return &cities_[c * kSliceCount + slice];
    return nullptr;
}

namespace {

void listFamines(const tLevel* level, float t, tList<tFamine>& active) {
    active.clear();
    if (!level) return;
    for (const auto& f : level->famines)
        if (f->start <= t && f->stop >= t) active.push_back(f);
}

}  // namespace

tList<tFamine> Simulation::faminesAt(float t) const {
    tList<tFamine> active;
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
    if (!(t >= 0.0f)) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    if (t == time_) return false;
    time_ = t;
    updateView();
    return true;
}

void Simulation::updateView() {
    replay_.rewind();
    replay_.advanceTo(time_);
    replay_.openRoutes(openRoutes_);
    listFamines(level_.get(), time_, faminesNow_);
}
