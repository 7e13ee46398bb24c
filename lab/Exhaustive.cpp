// Exhaustive proofs on the simulation's time grid: the cities every winning plan must touch, and the
// plans of two routes on four different cities.
#include "lab/Exhaustive.h"
#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <map>
#include "sim/TargetReading.h"
#include "lab/LabJob.h"

namespace {

// Far-past totals of two routes apart are summed from each route's own, in floats: a candidate is
// let through this far from a threshold (in millions, so 100 people) and then played to be sure.
constexpr double kSumTolerance = 1.0e-4;

bool holds(const Simulation& sim, const tWinCond& target) { return readTarget(target, sim.farPast(target)).holds; }

// What one route alone, whose own cities' targets all hold, adds to the far-past totals.
struct Measured {
    double da = 0.0, db = 0.0;
    SearchRoute route;
};

// Bounds on a sum, from the targets on the totals of one people; infinite where none applies.
struct Bounds {
    double low = -INFINITY, high = INFINITY;
    bool any() const { return std::isfinite(low) || std::isfinite(high); }
};

// Range maximum and minimum over a fixed list, in constant time per question.
class RangeExtremes {
public:
    explicit RangeExtremes(const std::vector<double>& values) {
        const size_t n = values.size();
        max_.push_back(values);
        min_.push_back(values);
        for (size_t width = 2; width <= n; width *= 2) {
            const auto& pmax = max_.back();
            const auto& pmin = min_.back();
            std::vector<double> nmax(n - width + 1), nmin(n - width + 1);
            for (size_t i = 0; i + width <= n; ++i) {
                nmax[i] = std::max(pmax[i], pmax[i + width / 2]);
                nmin[i] = std::min(pmin[i], pmin[i + width / 2]);
            }
            max_.push_back(std::move(nmax));
            min_.push_back(std::move(nmin));
        }
    }
    // Over [from, to), which must not be empty.
    std::pair<double, double> minMax(size_t from, size_t to) const {
        size_t level = 0;
        while ((size_t{2} << level) <= to - from) ++level;
        const size_t second = to - (size_t{1} << level);
        return {std::min(min_[level][from], min_[level][second]), std::max(max_[level][from], max_[level][second])};
    }

private:
    std::vector<std::vector<double>> max_, min_;
};

}  // namespace

std::vector<int> offeredTypes(const tLevel& level) {
    std::vector<int> types;
    if (level.arrowOUR) types.push_back(1);
    if (level.arrowOTHER) types.push_back(2);
    if (level.arrowBOTH) types.push_back(3);
    return types;
}

std::set<int> citiesToTouch(const tLevel& level, PlanEvaluator& evaluator) {
    std::set<int> cities;
    evaluator.evaluate({});
    for (const auto& target : level.winConds)
        if (level.city(target->cityId) && !holds(evaluator.sim(), *target)) cities.insert(target->cityId);
    return cities;
}

tLabJob<OneRouteProof> proveOneRouteJob(tLevelRef level, long planBudget, double seconds) {
    OneRouteProof proof;
    const auto began = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(); };
    PlanEvaluator evaluator(level);
    const std::set<int> must = citiesToTouch(*level, evaluator);
    proof.mustTouch = must.size();
    const int cities = static_cast<int>(level->cities.size());
    proof.allPairs = cities * (cities - 1);
    const std::vector<int> types = offeredTypes(*level);
    for (int from = 1; from <= cities; ++from) {
        for (int toward = 1; toward <= cities; ++toward) {
            if (from == toward || must.size() > 2) continue;
            ++proof.pairsSeen;
            if (!std::all_of(must.begin(), must.end(), [&](int c) { return c == from || c == toward; })) continue;
            ++proof.pairs;
            for (int type : types) {
                for (int start = 0; start < kTimeTicks && !proof.found && !proof.stoppedBy; start += kStepTicks)
                    for (int end = kTimeTicks; end > start; end -= kStepTicks) {
                        if (proof.tried >= planBudget) proof.stoppedBy = "budget of plans";
                        else if (proof.tried % 1024 == 0 && elapsed() > seconds) proof.stoppedBy = "time budget";
                        if (proof.stoppedBy) break;
                        const SearchRoute route{from, toward, type, start, end};
                        ++proof.tried;
                        if (evaluator.evaluate({route}).win) {
                            proof.found = true;
                            proof.route = route;
                            break;
                        }
                        const tLabStop stop = co_yield tLabProgress{
                            .doing = "trying every single route",
                            .fraction = static_cast<double>(proof.pairsSeen) / std::max(1, proof.allPairs),
                            .plans = proof.tried};
                        if (stop != tLabStop::none) {
                            proof.stop = stop;
                            proof.stoppedBy = labStopText(stop);
                            break;
                        }
                    }
                if (proof.found || proof.stoppedBy) {
                    proof.seconds = elapsed();
                    co_return proof;
                }
            }
        }
    }
    proof.complete = true;
    proof.seconds = elapsed();
    co_return proof;
}

OneRouteProof proveOneRoute(const tLevelRef& level, long planBudget, double seconds, const tLabControl& control) {
    return proveOneRouteJob(level, planBudget, seconds).run(control);
}

tLabJob<TwoRouteProof> proveTwoRoutesJob(tLevelRef levelRef, double seconds) {
    TwoRouteProof proof;
    const tLevel& level = *levelRef;
    const std::clock_t began = std::clock();
    auto outOfTime = [&] { return static_cast<double>(std::clock() - began) / CLOCKS_PER_SEC >= seconds; };
    PlanEvaluator evaluator(levelRef);
    const std::set<int> must = citiesToTouch(level, evaluator);
    // Two routes touch at most four cities, and two that share one at most three.
    proof.sharedRuledOut = must.size() >= 4;
    if (must.size() > 4) {
        proof.disjointDone = true;
        co_return proof;
    }
    const tPopulation base = evaluator.sim().totals()[kSliceCount - 1];
    const int cities = static_cast<int>(level.cities.size());
    std::vector<std::vector<const tWinCond*>> targetsOf(static_cast<size_t>(cities) + 1);
    Bounds sumA, sumB;  // on what the two routes together add to each people's far-past total
    for (const auto& target : level.winConds) {
        if (level.city(target->cityId)) {
            targetsOf[static_cast<size_t>(target->cityId)].push_back(target.get());
            continue;
        }
        Bounds& b = target->peopleId == 1 ? sumA : sumB;
        const double people = target->peopleId == 1 ? base.a : base.b;
        if (target->condType == 1) b.low = std::max(b.low, target->number - people - kSumTolerance);
        else b.high = std::min(b.high, target->number - people + kSumTolerance);
    }
    const bool totalsMatter = sumA.any() || sumB.any();

    // Every single route whose own cities' targets hold, by its pair of cities (smaller number first).
    std::map<std::pair<int, int>, std::vector<Measured>> byPair;
    const std::vector<int> types = offeredTypes(level);
    auto progress = [&](double fraction) {
        return tLabProgress{.doing = "ruling out plans of two routes", .fraction = fraction,
                            .plans = proof.routesMeasured + proof.pairsPlayed};
    };
    for (int from = 1; from <= cities; ++from)
        for (int toward = 1; toward <= cities; ++toward) {
            if (from == toward) continue;
            // Without targets on the totals a route that touches no target's city changes nothing
            // that is tested, and the other route alone was ruled out by the one-route proof.
            if (!totalsMatter && targetsOf[static_cast<size_t>(from)].empty() &&
                targetsOf[static_cast<size_t>(toward)].empty())
                continue;
            auto& list = byPair[std::minmax(from, toward)];
            for (int type : types)
                for (int start = 0; start < kTimeTicks; start += kStepTicks)
                    for (int end = kTimeTicks; end > start; end -= kStepTicks) {
                        if (proof.routesMeasured % 1024 == 0 && outOfTime()) co_return proof;
                        const SearchRoute route{from, toward, type, start, end};
                        ++proof.routesMeasured;
                        evaluator.evaluate({route});
                        proof.stop = co_yield progress(0.5 * ((from - 1) * cities + toward) / (cities * cities));
                        if (proof.stop != tLabStop::none) co_return proof;
                        const Simulation& sim = evaluator.sim();
                        const bool ownTargetsHold = std::all_of(targetsOf[static_cast<size_t>(from)].begin(),
                                                                targetsOf[static_cast<size_t>(from)].end(),
                                                                [&](const tWinCond* t) { return holds(sim, *t); }) &&
                                                    std::all_of(targetsOf[static_cast<size_t>(toward)].begin(),
                                                                targetsOf[static_cast<size_t>(toward)].end(),
                                                                [&](const tWinCond* t) { return holds(sim, *t); });
                        if (!ownTargetsHold) continue;
                        const tPopulation far = sim.totals()[kSliceCount - 1];
                        list.push_back({static_cast<double>(far.a) - base.a, static_cast<double>(far.b) - base.b, route});
                    }
        }

    auto covers = [&](std::pair<int, int> p, std::pair<int, int> q) {
        return std::all_of(must.begin(), must.end(),
                           [&](int c) { return c == p.first || c == p.second || c == q.first || c == q.second; });
    };
    long firstsDone = 0;
    for (auto first = byPair.begin(); first != byPair.end(); ++first, ++firstsDone) {
        for (auto second = std::next(first); second != byPair.end(); ++second) {
            const auto [p, q] = std::pair{first->first, second->first};
            if (p.first == q.first || p.first == q.second || p.second == q.first || p.second == q.second) continue;
            if (!covers(p, q) || first->second.empty() || second->second.empty()) continue;
            // The second list in order of what it adds to our people, with range questions on the other's.
            std::vector<Measured> others = second->second;
            std::sort(others.begin(), others.end(), [](const Measured& x, const Measured& y) { return x.da < y.da; });
            std::vector<double> keys, db;
            for (const auto& m : others) {
                keys.push_back(m.da);
                db.push_back(m.db);
            }
            const RangeExtremes extremes(db);
            for (const Measured& one : first->second) {
                if (outOfTime()) co_return proof;
                proof.stop = co_yield progress(0.5 + 0.5 * static_cast<double>(firstsDone) / static_cast<double>(byPair.size()));
                if (proof.stop != tLabStop::none) co_return proof;
                const auto from = std::upper_bound(keys.begin(), keys.end(), sumA.low - one.da) - keys.begin();
                const auto to = std::lower_bound(keys.begin(), keys.end(), sumA.high - one.da) - keys.begin();
                if (from >= to) continue;
                const double lowB = sumB.low - one.db, highB = sumB.high - one.db;
                const auto [least, most] = extremes.minMax(static_cast<size_t>(from), static_cast<size_t>(to));
                if (most <= lowB || least >= highB) continue;
                for (auto k = from; k < to; ++k) {
                    if (db[static_cast<size_t>(k)] <= lowB || db[static_cast<size_t>(k)] >= highB) continue;
                    const std::vector<SearchRoute> plan{one.route, others[static_cast<size_t>(k)].route};
                    ++proof.pairsPlayed;
                    if (evaluator.evaluate(plan).win) {
                        proof.found = true;
                        proof.plan = plan;
                        co_return proof;
                    }
                }
            }
        }
    }
    proof.disjointDone = true;
    co_return proof;
}

TwoRouteProof proveTwoRoutes(const tLevelRef& level, double seconds, const tLabControl& control) {
    return proveTwoRoutesJob(level, seconds).run(control);
}
