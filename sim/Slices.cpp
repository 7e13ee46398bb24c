// The 201 population slices, the famines in force and the time cursor.
#include "game/tGame.h"
#include "sim/RouteReplay.h"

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

int tGame::updateSlices() {
    if (!level) return 0;
    const tProfile& our = profileOrNeutral(level->ourProfile);
    const tProfile& other = profileOrNeutral(level->otherProfile);
    const auto& cities = level->cities;

    auto total = std::make_shared<tPopulation>();
    for (const auto& c : cities) {
        if (!c->present) c->present = std::make_shared<tPopulation>();
        c->populations[0] = c->present;
        total->plus(*c->present);
    }
    totalPopulation[0] = total;

    RouteReplay replay(events);
    float t = 0.0f;
    for (int i = 1; i <= kSteps; ++i) {
        replay.advanceTo(t);
        const tList<tFamine> famines = getFamines(t);
        t = static_cast<float>(i) / 200.0f;

        for (const auto& c : cities) c->populations[i] = c->populations[i - 1]->copy();

        for (const auto& r : replay.open()) {
            const tPopulationRef& s = r->from->populations[i];
            const tPopulationRef& q = r->toward->populations[i];
            if (!s || !q) continue;  // a city of no chapter being played
            if (r->arrowType == 1 || r->arrowType == 3) migrate(s->a, q->a, our.migration, r->distance);
            if (r->arrowType == 2 || r->arrowType == 3) migrate(s->b, q->b, other.migration, r->distance);
        }

        for (const auto& f : famines) {
            const tCityRef city = level->city(f->cityId);
            if (!city) continue;
            tPopulation& p = *city->populations[i];
            p.a = static_cast<float>(static_cast<double>(p.a) * f->rate);
            p.b = static_cast<float>(static_cast<double>(p.b) * f->rate);
        }

        for (const auto& c : cities) {
            tPopulation& p = *c->populations[i];
            const double a = p.a;
            const double b = p.b;
            const float u = static_cast<float>(minRule(a, -static_cast<double>(other.aggression) * b));
            const double w = minRule(b, -static_cast<double>(our.aggression) * a);
            const double a2 = a - a * u;
            const double b2 = b - b * w;
            p.a = static_cast<float>(a2 * our.mortality);
            p.b = static_cast<float>(b2 * other.mortality);
        }

        total = std::make_shared<tPopulation>();
        for (const auto& c : cities) total->plus(*c->populations[i]);
        totalPopulation[i] = total;
    }

    buttonSubmit->setVisible(checkWinCond() ? 1 : 0);
    allArrows = getAllArrow();
    return 0;
}

tList<tFamine> tGame::getFamines(float t) const {
    tList<tFamine> active;
    if (!level) return active;
    for (const auto& f : level->famines)
        if (f->start <= t && f->stop >= t) active.push_back(f);
    return active;
}

int tGame::checkFamine(const tCityRef& city) const {
    if (!level || !city) return 0;
    for (const auto& f : currentFamines)
        if (level->city(f->cityId) == city) return 1;
    return 0;
}

int tGame::setTime(float t) {
    if (!(t >= 0.0f)) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    if (t != CurrentTime) {
        CurrentTime = t;
        updateView();
    }
    return 0;
}

int tGame::updateView() {
    currentArrows = getArrows(CurrentTime);
    currentFamines = getFamines(CurrentTime);
    return 0;
}
