// Search for a set of timed routes that wins a chapter, run on the game's own simulation.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "lab/LabJob.h"
#include "sim/RouteSweep.h"
#include "sim/Simulation.h"

// Times are counted in steps of the time bar's pointer, 1/400, so a plan found is one a player can set.
constexpr int kTimeTicks = 400;

struct SearchRoute {
    int from = 1, toward = 2;  // city numbers, from 1
    int type = 1;              // 1 our people, 2 the other people, 3 both
    int start = 0;             // ticks: opened with the cursor here
    int end = kTimeTicks;      // ticks: closed here, or never when kTimeTicks
};

struct PlanScore {
    bool win = false;
    double shortfall = 0.0;  // sum over targets of how far each misses, relative to its threshold
};

// Scores plans of routes exactly as a Simulation built the way a player would (cursor, create,
// close) scores them. Routes on pairs of cities of their own are played on a RouteSweep, which
// gives the same far past bit for bit and works out only what changed since the plan before;
// anything else is built in the Simulation itself.
class PlanEvaluator {
public:
    explicit PlanEvaluator(const tLevelRef& level);
    PlanScore evaluate(const std::vector<SearchRoute>& routes);
    // Replays the plan into the simulation's event log; the caller recomputes.
    void build(const std::vector<SearchRoute>& routes);
    long evaluations() const { return evaluations_; }
    // The simulation of the last plan evaluated, built when first asked after it.
    const Simulation& sim() const;
    // The far past of the last plan evaluated: city number `cityId` (from 1), or all cities for 0.
    tPopulation farPast(int cityId) const;

private:
    bool sweepable(const std::vector<SearchRoute>& routes);
    void buildSim(const std::vector<SearchRoute>& routes) const;
    tLevelRef level_;
    mutable Simulation sim_;
    mutable std::vector<SearchRoute> simOwes_;  // the plan sim_ is still to be built with
    mutable bool simStale_ = true;
    bool swept_ = false;  // the last plan went through the sweep
    RouteSweep sweep_;
    std::vector<std::pair<int, std::size_t>> order_;  // (start tick, place in the plan), sorted
    std::vector<RouteSweep::Route> sweepRoutes_;
    long evaluations_ = 0;
};

struct SearchOptions {
    double budgetSeconds = 10.0;  // of processor time
    int maxRoutes = 8;
    uint32_t seed = 1;
};

struct SearchResult {
    bool found = false;
    std::vector<SearchRoute> routes;  // the winning plan, or the closest one seen
    PlanScore score;
    double seconds = 0.0;  // of processor time
    long evaluations = 0;
    tLabStop stoppedBy = tLabStop::none;  // a bound of the control ended it before a win or its budget
};

// Beam search over routes on coarse times, then a seeded local search until a win or the budget ends.
// Routes lie on distinct pairs of cities, so each one's interval is exactly the one it was given.
// The job pauses after every plan it plays.
tLabJob<SearchResult> searchPlanJob(tLevelRef level, SearchOptions options);
SearchResult searchPlan(const tLevelRef& level, const SearchOptions& options, const tLabControl& control = {});

// The routes as plan lines, in the order given: cursor, create, cursor, close.
std::string planText(const std::vector<SearchRoute>& routes);
