// Bounds on the far past under every schedule of a set of route kinds.
#include "lab/RouteBounds.h"
#include "model/tArrow.h"
#include <algorithm>
#include <bit>
#include <cmath>

namespace {

// The simulation works in floats: each step rounds a handful of times, each by at most one part in
// 2^24. The bounds widen by this much a step, far more than that rounding can add up to.
constexpr double kStepRounding = 1.0e-6;
// A target's verdict compares whole people: an amount within this of the threshold (in millions,
// two people) is taken as possibly meeting it.
constexpr double kThresholdSlack = 2.0e-6;

const tProfile& profileOrNeutral(const tProfileRef& profile) {
    static const tProfile neutral{0.0f, 1.0f, 0.0f};
    return profile ? *profile : neutral;
}

bool finiteAndAtLeast(double v, double low) { return std::isfinite(v) && v >= low; }

}  // namespace

RouteBounds::RouteBounds(const tLevel& level) {
    growth_ = std::pow(1.0 + kStepRounding, kSteps);
    cities_ = static_cast<int>(level.cities.size());
    // The bounds keep a city's reach in 32 bits; the rest serves chapters of any size.
    if (cities_ > 32) usable_ = false;
    const tProfile* profile[2] = {&profileOrNeutral(level.ourProfile), &profileOrNeutral(level.otherProfile)};
    for (int p = 0; p < 2; ++p) {
        present_[p].assign(static_cast<std::size_t>(cities_), 0.0);
        if (!finiteAndAtLeast(profile[p]->mortality, 0.0) || !finiteAndAtLeast(profile[p]->migration, 0.0) ||
            !std::isfinite(profile[p]->aggression))
            usable_ = false;
        mortality_[p] = profile[p]->mortality;
        speed_[p] = profile[p]->migration;
        if (mortality_[p] > 1.0 || profile[1 - p]->aggression > 0) neverGrows_[p] = false;
        // The simulation's u = min(own, -aggression of the other people * other amount).
        thinning_[p] = -static_cast<double>(profile[1 - p]->aggression);
    }
    distance_.assign(static_cast<std::size_t>(cities_ * cities_), 0.0f);
    for (int y = 0; y < cities_; ++y)
        for (int z = 0; z < cities_; ++z) {
            if (y == z) continue;
            tArrow route{.from = level.cities[static_cast<std::size_t>(y)], .toward = level.cities[static_cast<std::size_t>(z)]};
            route.init();
            distance_[static_cast<std::size_t>(y * cities_ + z)] = route.distance;
        }
    for (int y = 0; y < cities_; ++y) {
        const tPopulationRef& at = level.cities[static_cast<std::size_t>(y)]->present;
        const double a = at ? at->a : 0.0, b = at ? at->b : 0.0;
        if (!finiteAndAtLeast(a, 0.0) || !finiteAndAtLeast(b, 0.0)) usable_ = false;
        present_[0][static_cast<std::size_t>(y)] = a;
        present_[1][static_cast<std::size_t>(y)] = b;
    }
    // Famine factors by city and step, as the simulation applies them (start <= step time <= stop).
    famine_.assign(static_cast<std::size_t>(cities_) * kSteps, 1.0);
    for (const auto& f : level.famines) {
        if (!f || f->cityId < 1 || f->cityId > cities_) continue;
        if (!finiteAndAtLeast(f->rate, 0.0)) usable_ = false;
        if (f->rate > 1.0f) neverGrows_[0] = neverGrows_[1] = false;
        for (int i = 1; i <= kSteps; ++i) {
            const float stepTime = static_cast<float>(i - 1) / 200.0f;
            if (f->start <= stepTime && f->stop >= stepTime)
                famine_[static_cast<std::size_t>((i - 1) * cities_ + f->cityId - 1)] *= f->rate;
        }
    }
    // Caps on each people's total: migration moves people without making any, so only famines,
    // mortality and the other people's factor change a total.
    double cap[2] = {0.0, 0.0};
    for (int p = 0; p < 2; ++p)
        for (double v : present_[p]) cap[p] += v;
    for (int i = 1; i <= kSteps && usable_; ++i) {
        double famineMost = 1.0;
        for (int y = 0; y < cities_; ++y)
            famineMost = std::max(famineMost, famine_[static_cast<std::size_t>((i - 1) * cities_ + y)]);
        double atAggression[2];
        for (int p = 0; p < 2; ++p) {
            atAggression[p] = cap[p] * famineMost;
            cap_[p].push_back(atAggression[p]);
        }
        for (int p = 0; p < 2; ++p) {
            const double k = thinning_[p];
            // Thinning may take at most k times the other people's cap: beyond one the amount
            // could turn negative, where none of this holds.
            if (k > 0 && k * atAggression[1 - p] >= 1.0) usable_ = false;
            const double most = k < 0 ? 1.0 - k * atAggression[1 - p] : 1.0;
            cap[p] = atAggression[p] * most * mortality_[p] * (1.0 + kStepRounding);
        }
    }
    for (const auto& w : level.winConds) {
        if (!w || w->cityId > cities_) continue;  // a target on no city of the chapter never holds
        targets_.push_back({w->cityId >= 1 ? w->cityId - 1 : -1, w->peopleId == 1 ? 0 : 1, w->condType == 1,
                            static_cast<double>(w->number), static_cast<int>(&w - level.winConds.data())});
    }
}

void RouteBounds::allowed(std::span<const RouteKind> kinds, bool assumeTargets, Allowed& out) const {
    for (int p = 0; p < 2; ++p) {
        Reach& r = out.reach[p];
        r.fill(0);
        for (int y = 0; y < cities_; ++y) r[static_cast<std::size_t>(y)] = 1u << y;
        // Within one step the open routes act one after another, so people may cross several.
        for (bool grew = true; grew;) {
            grew = false;
            for (const RouteKind& k : kinds) {
                if (!k.carries(p)) continue;
                for (int y = 0; y < cities_; ++y) {
                    uint32_t& mine = r[static_cast<std::size_t>(y)];
                    const uint32_t more = mine >> k.toward & 1u ? r[static_cast<std::size_t>(k.from)] : 0u;
                    if (more & ~mine) {
                        mine |= more;
                        grew = true;
                    }
                }
            }
        }
        out.refined = false;
    }
    keep(out, kinds, assumeTargets);
}

void RouteBounds::keep(Allowed& out, std::span<const RouteKind> kinds, bool assumeTargets) const {
    for (int p = 0; p < 2; ++p) {
        // People of a city leave it at most at the speed of the routes that take them from it (one
        // route per pair of cities at a time), and shrink at worst by the least factors; routes
        // into it only add. A city no route takes them from keeps all its own.
        std::vector<double>& kept = out.kept[p];
        kept.resize(static_cast<std::size_t>(cities_) * kSteps);
        out.keptCities[p] = 0;
        const double k = thinning_[p];
        std::array<double, 32> v{}, leaving{};
        for (int y = 0; y < cities_; ++y) {
            // A city with none of them keeps none: the least is none there without writing it.
            v[static_cast<std::size_t>(y)] = present_[p][static_cast<std::size_t>(y)];
            if (v[static_cast<std::size_t>(y)] <= 0.0) continue;
            leaving[static_cast<std::size_t>(y)] = outflowPerStep(kinds, p, y) * (1.0 + kStepRounding);
            if (std::isfinite(leaving[static_cast<std::size_t>(y)])) out.keptCities[p] |= 1u << y;
        }
        // Step by step over the cities, in the order the table is laid out.
        for (int i = 1; i <= kSteps; ++i) {
            const std::size_t row = static_cast<std::size_t>((i - 1) * cities_);
            for (uint32_t m = out.keptCities[p]; m; m &= m - 1) {
                const int y = std::countr_zero(m);
                double& amount = v[static_cast<std::size_t>(y)];
                amount = std::max(0.0, amount - leaving[static_cast<std::size_t>(y)]) * famine_[row + static_cast<std::size_t>(y)];
                kept[row + static_cast<std::size_t>(y)] = amount * (1.0 - kStepRounding);
                const double least = k > 0 ? 1.0 - k * mostOf(out, 1 - p, i, y) : 1.0;
                amount *= least * mortality_[p] * (1.0 - kStepRounding);
            }
        }
    }
    if (assumeTargets) presence(out, kinds);
}

// A plan that wins meets every target: a city that must end with more than T of a people that
// never grows has, at step i, at least T less all that can still arrive after it.
void RouteBounds::presence(Allowed& out, std::span<const RouteKind> kinds) const {
    for (const Target& t : targets_) {
        if (!t.greater || t.city < 0 || !neverGrows_[t.people]) continue;
        std::vector<double>& kept = out.kept[t.people];
        if (!(out.keptCities[t.people] >> t.city & 1u)) {
            for (int i = 1; i <= kSteps; ++i) kept[static_cast<std::size_t>((i - 1) * cities_ + t.city)] = 0.0;
            out.keptCities[t.people] |= 1u << t.city;
        }
        const double perStep = inflowPerStep(kinds, t.people, t.city);
        for (int i = kSteps; i >= 1; --i) {
            const double need = t.threshold / growth_ - kThresholdSlack - perStep * (kSteps - i) * growth_;
            if (need <= 0.0) break;
            double& least = kept[static_cast<std::size_t>((i - 1) * cities_ + t.city)];
            least = std::max(least, need);
        }
    }
}

// What each city can hold of each people at each step: every person of the present carried along
// the best path to it, the factors bounded with the totals' caps. Only worth its cost where one
// people swells the other or thinning decides, so it is asked for after the cheaper bounds.
void RouteBounds::refine(Allowed& allowed) const {
    for (int p = 0; p < 2; ++p) {
        std::vector<double>& most = allowed.most[p];
        most.assign(static_cast<std::size_t>(cities_) * kSteps, 0.0);
        const Reach& reach = allowed.reach[p];
        const double k = thinning_[p];
        for (int x = 0; x < cities_; ++x) {
            const double amount = present_[p][static_cast<std::size_t>(x)];
            if (amount <= 0.0) continue;
            std::array<double, 32> value{}, next{};
            value[static_cast<std::size_t>(x)] = amount;
            for (int i = 1; i <= kSteps; ++i) {
                const std::size_t row = static_cast<std::size_t>((i - 1) * cities_);
                next.fill(0.0);
                for (int y = 0; y < cities_; ++y)
                    for (uint32_t m = reach[static_cast<std::size_t>(y)]; m; m &= m - 1) {
                        const int z = std::countr_zero(m);
                        next[static_cast<std::size_t>(z)] = std::max(next[static_cast<std::size_t>(z)], value[static_cast<std::size_t>(y)]);
                    }
                const double other = cap_[1 - p][static_cast<std::size_t>(i - 1)];
                const double swell = k < 0 ? 1.0 - k * other : 1.0;
                for (int y = 0; y < cities_; ++y) {
                    const double here = next[static_cast<std::size_t>(y)] * famine_[row + static_cast<std::size_t>(y)];
                    most[row + static_cast<std::size_t>(y)] += here * (1.0 + kStepRounding);
                    value[static_cast<std::size_t>(y)] = here * swell * mortality_[p] * (1.0 + kStepRounding);
                }
            }
        }
        // No city holds more than the whole people.
        for (int i = 1; i <= kSteps; ++i)
            for (int y = 0; y < cities_; ++y) {
                double& v = most[static_cast<std::size_t>((i - 1) * cities_ + y)];
                v = std::min(v, cap_[p][static_cast<std::size_t>(i - 1)]);
            }
    }
    allowed.refined = true;
}

double RouteBounds::outflowPerStep(std::span<const RouteKind> kinds, int people, int city) const {
    uint32_t to = 0;
    for (const RouteKind& k : kinds)
        if (k.carries(people) && k.toward == city) to |= 1u << k.from;
    double perStep = 0.0;
    for (uint32_t m = to; m; m &= m - 1) {
        const int z = std::countr_zero(m);
        perStep += speed_[people] / static_cast<double>(distance_[static_cast<std::size_t>(z * cities_ + city)]);
    }
    return std::isnan(perStep) ? INFINITY : perStep;
}

double RouteBounds::inflowPerStep(std::span<const RouteKind> kinds, int people, int city) const {
    uint32_t from = 0;
    for (const RouteKind& k : kinds)
        if (k.carries(people) && k.from == city) from |= 1u << k.toward;
    double perStep = 0.0;
    for (uint32_t m = from; m; m &= m - 1) {
        const int z = std::countr_zero(m);
        perStep += speed_[people] / static_cast<double>(distance_[static_cast<std::size_t>(city * cities_ + z)]);
    }
    return std::isnan(perStep) ? INFINITY : perStep;
}

// The best (upper) or worst (lower) that a person of each city can become at `city`'s far past
// (or anywhere, for -1), weighted by the present's amounts. Per city and step the amount x of the
// people after its famine becomes, with q the other people there and k the thinning:
//   thinning (k > 0):  x - x min(x, k q), at most x (1 - k Q) + (k Q)^2 / 4 for q >= Q, at least x (1 - k cap);
//   swelling (k < 0):  x (1 - k q), between x (1 - k Q) and x (1 - k cap);
// then times the mortality. Q is the least of the other people kept there, cap the most of it anywhere.
double RouteBounds::bound(const Allowed& allowed, int people, uint32_t cities, bool upper) const {
    std::array<double, 32> value{}, next{};
    for (int y = 0; y < cities_; ++y) value[static_cast<std::size_t>(y)] = (cities >> y & 1u) ? 1.0 : 0.0;
    const Reach& reach = allowed.reach[people];
    const double k = thinning_[people];
    const double mortality = mortality_[people];
    double added = 0.0;  // what the (k Q)^2 / 4 terms can add, carried to the far past
    std::array<double, 32> factor{};
    for (int i = kSteps; i >= 1; --i) {
        const std::size_t row = static_cast<std::size_t>((i - 1) * cities_);
        for (int y = 0; y < cities_; ++y) {
            const double least = leastOf(allowed, 1 - people, i, y);
            const double cap = mostOf(allowed, 1 - people, i, y);
            double f;
            if (upper) {
                f = k > 0 ? 1.0 - k * least : 1.0 - k * cap;
                if (k > 0) added += k * least * k * least / 4.0 * mortality * (1.0 + kStepRounding) * value[static_cast<std::size_t>(y)];
            } else {
                f = k > 0 ? 1.0 - k * cap : 1.0 - k * least;
            }
            factor[static_cast<std::size_t>(y)] = famine_[row + static_cast<std::size_t>(y)] * f * mortality *
                                                  (upper ? 1.0 + kStepRounding : 1.0 - kStepRounding);
        }
        for (int y = 0; y < cities_; ++y) {
            double best = upper ? 0.0 : INFINITY;
            for (uint32_t m = reach[static_cast<std::size_t>(y)]; m; m &= m - 1) {
                const int z = std::countr_zero(m);
                const double v = factor[static_cast<std::size_t>(z)] * value[static_cast<std::size_t>(z)];
                best = upper ? std::max(best, v) : std::min(best, v);
            }
            next[static_cast<std::size_t>(y)] = best;
        }
        value = next;
    }
    double sum = upper ? added : 0.0;
    for (int y = 0; y < cities_; ++y) sum += present_[people][static_cast<std::size_t>(y)] * value[static_cast<std::size_t>(y)];
    return sum;
}

namespace {

uint32_t maskOf(int city) { return city < 0 ? ~0u : 1u << city; }

}  // namespace

// People of `city` at the far past either never left it, or last entered it at some step and
// stayed: then they crossed a route into it, one route per pair of cities at a time, each moving at
// most its speed over the squared distance a step; and, the people's factors never exceeding one,
// no more arrive than lived in the cities that can send them. The best arrivals fill the steps
// whose stay to the far past keeps most, in that order.
double RouteBounds::capacityBound(std::span<const RouteKind> kinds, const Allowed& allowed, int people, int city) const {
    if (city < 0 || !neverGrows_[people]) return INFINITY;
    bool leaves = false;
    for (const RouteKind& k : kinds)
        if (k.carries(people) && k.toward == city) leaves = true;
    const double perStep = inflowPerStep(kinds, people, city);
    if (!std::isfinite(perStep)) return INFINITY;
    double senders = 0.0;
    for (int x = 0; x < cities_; ++x)
        if ((x != city || leaves) && (allowed.reach[people][static_cast<std::size_t>(x)] >> city & 1u))
            senders += present_[people][static_cast<std::size_t>(x)];
    senders *= growth_;
    // What staying in the city from step i to the far past keeps of a person, at most.
    const double k = thinning_[people];
    std::array<double, kSteps + 1> stay{};
    stay[kSteps] = 1.0;
    double added = 0.0;
    for (int i = kSteps; i >= 1; --i) {
        const std::size_t at = static_cast<std::size_t>((i - 1) * cities_ + city);
        const double least = leastOf(allowed, 1 - people, i, city);
        const double f = k > 0 ? 1.0 - k * least : 1.0;
        if (k > 0) added += k * least * k * least / 4.0 * mortality_[people] * (1.0 + kStepRounding);
        stay[static_cast<std::size_t>(i - 1)] = stay[static_cast<std::size_t>(i)] * famine_[at] * f * mortality_[people] * (1.0 + kStepRounding);
    }
    double total = present_[people][static_cast<std::size_t>(city)] * stay[0] + added;
    std::array<double, kSteps> order;
    std::copy(stay.begin(), stay.begin() + kSteps, order.begin());
    std::sort(order.begin(), order.end(), std::greater<>());
    for (double keep : order) {
        if (senders <= 0.0) break;
        const double moved = std::min(perStep, senders);
        total += moved * keep;
        senders -= moved;
    }
    return total;
}

// Living together moves amount between the peoples and famines take from both. With thinning
// coefficients ka (of our people by the other's presence) and kb, a step takes a·min(a, ka·b) of
// ours and b·min(b, kb·a) of the other's, so the total W = λa·a + λb·b with λa·ka + λb·kb = 0 (or
// both weights one where both thin) gains at most λa·a·max(0, ka·b − a) ≤ λa·(ka·b)²/4 in a city,
// and nothing where at least ka·b of ours is sure to live. Migration keeps the total; famines take
// at least their share of what is sure to be in their city, thinning what is sure to meet. Every
// target asking for more than a threshold then needs its part of what is left at the far past.
bool RouteBounds::bothPeoplesShort(const Allowed& a) const {
    const double ka = thinning_[0], kb = thinning_[1];
    const bool bothThin = ka >= 0.0 && kb >= 0.0;
    double weight[2] = {1.0, 1.0};
    if (ka > 0.0 && kb < 0.0) {
        weight[0] = -kb / std::max(ka, -kb);
        weight[1] = ka / std::max(ka, -kb);
    } else if (ka < 0.0 && kb > 0.0) {
        weight[0] = kb / std::max(kb, -ka);
        weight[1] = -ka / std::max(kb, -ka);
    } else if (!bothThin) {
        return false;  // both swell, or one alone: no weighted total is kept
    }
    // What the targets ask of each people at the far past: a total, or the cities' thresholds summed.
    double need[2] = {0.0, 0.0};
    int asked = 0;
    for (int p = 0; p < 2; ++p) {
        double total = 0.0, byCity = 0.0;
        for (int y = -1; y < cities_; ++y) {
            double most = 0.0;
            for (const Target& t : targets_)
                if (t.greater && t.people == p && t.city == y) {
                    most = std::max(most, t.threshold);
                    ++asked;
                }
            (y < 0 ? total : byCity) += most;
        }
        need[p] = std::max(0.0, std::max(total, byCity) - kThresholdSlack * (cities_ + 1));
    }
    if (asked == 0) return false;
    // The people that thins is the one whose share may gain; the other's amount bounds the gain.
    // When the thinned people never grows, a plan that wins keeps at least its need all along,
    // which leaves the rest of the total to the other people.
    const int thinned = ka > 0.0 ? 0 : 1, other = 1 - thinned;
    const double k = thinning_[thinned];
    const double kept = neverGrows_[thinned] ? need[thinned] / growth_ : 0.0;
    const double mortality = std::max(mortality_[0], mortality_[1]);
    double most = 0.0;
    for (int p = 0; p < 2; ++p)
        for (double v : present_[p]) most += weight[p] * v;
    for (int i = 1; i <= kSteps; ++i) {
        const std::size_t row = static_cast<std::size_t>((i - 1) * cities_);
        // A famine's factor above one (a boom) raises the total before the peoples meet.
        double boom = 1.0;
        for (int y = 0; y < cities_; ++y) boom = std::max(boom, famine_[row + static_cast<std::size_t>(y)]);
        const double otherTotal =
            std::min(cap_[other][static_cast<std::size_t>(i - 1)],
                     std::max(0.0, most * boom * (1.0 + kStepRounding) - weight[thinned] * kept) / weight[other]);
        double change = 0.0, squares = 0.0, peak = 0.0;
        for (int y = 0; y < cities_; ++y) {
            const double r = famine_[row + static_cast<std::size_t>(y)];
            double least[2], top[2];
            for (int p = 0; p < 2; ++p) {
                least[p] = leastOf(a, p, i, y);
                top[p] = mostOf(a, p, i, y);
            }
            // `least` is after the famine: before it there was least / r, of which 1 - r went.
            if (r < 1.0 && r > 0.0)
                change -= (1.0 - r) / r * (weight[0] * least[0] + weight[1] * least[1]);
            else if (r > 1.0)
                change += (r - 1.0) * (weight[0] * top[0] + weight[1] * top[1]);
            if (bothThin) {
                change -= weight[0] * least[0] * std::min(least[0], ka * least[1]) +
                          weight[1] * least[1] * std::min(least[1], kb * least[0]);
            } else if (least[thinned] < k * top[other]) {
                const double b = std::min(top[other], otherTotal);
                squares += b * b;
                peak = std::max(peak, b);
            }
        }
        // The squares of the other people's amounts sum to at most the largest times their total.
        if (!bothThin) change += weight[thinned] * k * k * std::min(squares, peak * otherTotal) / 4.0;
        most = std::max(0.0, most + change) * mortality * (1.0 + kStepRounding);
    }
    return most < weight[0] * need[0] + weight[1] * need[1];
}

RouteBounds::Range RouteBounds::farPast(std::span<const RouteKind> kinds, std::size_t target) const {
    if (!usable_) return {-INFINITY, INFINITY};
    const Target& t = targets_[target];
    Allowed a;
    allowed(kinds, false, a);
    refine(a);
    keep(a, kinds, false);
    return {bound(a, t.people, maskOf(t.city), false),
            std::min(bound(a, t.people, maskOf(t.city), true), capacityBound(kinds, a, t.people, t.city))};
}

std::optional<RouteBounds::Refutation> RouteBounds::refute(std::span<const RouteKind> kinds) const {
    if (!usable_) return std::nullopt;
    // Most sets fail a target on where people can go alone: that is tried first, without what the
    // other targets force to be present, which costs more to work out.
    // Each thread keeps its own scratch, so that ruling out a set allocates nothing once warm.
    thread_local Allowed a;
    allowed(kinds, false, a);
    for (const Target& t : targets_)
        if (t.greater ? bound(a, t.people, maskOf(t.city), true) <= t.threshold - kThresholdSlack
                      : bound(a, t.people, maskOf(t.city), false) >= t.threshold + kThresholdSlack)
            return Refutation{kReach, t.place};
    presence(a, kinds);
    return refuteWith(kinds, a, false);
}

std::optional<RouteBounds::Refutation> RouteBounds::refuteWith(std::span<const RouteKind> kinds, Allowed& a,
                                                                bool refined) const {
    const Rule reachRule = refined ? kCityCaps : kReach;
    for (const Target& t : targets_) {
        if (t.greater ? bound(a, t.people, maskOf(t.city), true) <= t.threshold - kThresholdSlack
                      : bound(a, t.people, maskOf(t.city), false) >= t.threshold + kThresholdSlack)
            return Refutation{reachRule, t.place};
    }
    // Several cities' targets on one people: what can reach them all together, against the sum
    // they need (more than the thresholds of "greater", or at least the sum for "less" to fail one).
    for (int p = 0; p < 2; ++p)
        for (bool greater : {true, false}) {
            std::vector<const Target*> group;
            for (const Target& t : targets_)
                if (t.people == p && t.greater == greater && t.city >= 0) group.push_back(&t);
            if (group.size() < 2 || group.size() > 8) continue;
            for (uint32_t pick = 1; pick < (1u << group.size()); ++pick) {
                if (std::popcount(pick) < 2) continue;
                uint32_t cities = 0;
                double need = 0.0;
                for (std::size_t g = 0; g < group.size(); ++g)
                    if (pick >> g & 1u) {
                        cities |= 1u << group[g]->city;
                        need += group[g]->threshold;
                    }
                if (greater ? bound(a, p, cities, true) <= need - kThresholdSlack * 4
                            : bound(a, p, cities, false) >= need + kThresholdSlack * 4)
                    return Refutation{refined ? kCityCaps : kTogether, group[static_cast<std::size_t>(std::countr_zero(pick))]->place};
            }
        }
    for (const Target& t : targets_)
        if (t.greater && capacityBound(kinds, a, t.people, t.city) <= t.threshold - kThresholdSlack)
            return Refutation{refined ? kCityCaps : kCapacity, t.place};
    if (bothPeoplesShort(a))
        for (const Target& t : targets_)
            if (t.greater) return Refutation{kBothPeoples, t.place};
    if (!refined) {
        refine(a);
        keep(a, kinds, true);
        return refuteWith(kinds, a, true);
    }
    return std::nullopt;
}

bool RouteBounds::stillWhenClosed(const RouteKind& kind) const {
    // Only finite, non-negative amounts stay exactly as they were (infinity less infinity times
    // zero is no number).
    if (!usable_) return false;
    for (int p = 0; p < 2; ++p)
        if (thinning_[p] != 0.0 || mortality_[p] != 1.0) return false;
    for (int i = 1; i <= kSteps; ++i)
        for (int y : {kind.from, kind.toward})
            if (famine_[static_cast<std::size_t>((i - 1) * cities_ + y)] != 1.0) return false;
    return true;
}
