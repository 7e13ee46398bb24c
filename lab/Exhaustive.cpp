// Exhaustive proofs on the simulation's time grid: the cities every winning plan must touch, and the
// plans of one route.
#include "lab/Exhaustive.h"
#include <algorithm>
#include <chrono>
#include "sim/TargetReading.h"
#include "lab/LabJob.h"

namespace {

bool holds(const Simulation& sim, const tWinCond& target) { return readTarget(target, sim.farPast(target)).holds; }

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
    // The empty plan has to be played first: holds() reads its targets from the simulation this
    // call leaves behind.
    evaluator.evaluate({});
    for (const auto& target : level.winConds)
        if (level.city(target->cityId) && !holds(evaluator.sim(), *target)) cities.insert(target->cityId);
    return cities;
}

// `level` is taken by value, so the coroutine's frame keeps its own copy across the pauses.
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
            // One route touches two cities, so with three or more to touch each pair is skipped
            // and the proof ends complete with nothing tried.
            if (from == toward || must.size() > 2) continue;
            ++proof.pairsSeen;
            // With no city to touch, this holds for each pair and all of them are tried.
            if (!std::all_of(must.begin(), must.end(), [&](int c) { return c == from || c == toward; })) continue;
            ++proof.pairs;
            for (int type : types) {
                // With 400 ticks and a step of 2, start 0 has 200 ends and start 398 has one:
                // 20,100 intervals for each type.
                for (int start = 0; start < kTimeTicks && !proof.found && !proof.stoppedBy; start += kStepTicks)
                    for (int end = kTimeTicks; end > start; end -= kStepTicks) {
                        // Both budgets are checked before a plan is played. The clock is read only
                        // when `tried` is a multiple of 1024, so the time budget can be overrun by
                        // up to 1,023 plans.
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
                        // The fraction moves by city pair, skipped pairs included, so it stands
                        // still while one pair's intervals are played; `plans` keeps rising.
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
                // The breaks above leave only the interval loops; returning here ends the search
                // with `complete` still false.
                if (proof.found || proof.stoppedBy) {
                    proof.seconds = elapsed();
                    co_return proof;
                }
            }
        }
    }
    // Reached only when no route won and no bound stopped the search.
    proof.complete = true;
    proof.seconds = elapsed();
    co_return proof;
}

OneRouteProof proveOneRoute(const tLevelRef& level, long planBudget, double seconds, const tLabControl& control) {
    return proveOneRouteJob(level, planBudget, seconds).run(control);
}
