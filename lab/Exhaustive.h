// Exhaustive enumeration of plans on the simulation's own time grid, for proofs that no plan of a
// given kind wins a chapter.
#pragma once
#include <set>
#include <vector>
#include "lab/LabJob.h"
#include "lab/PlanSearch.h"

// The simulation takes a step every second tick of the time bar, and a route opened or closed on an
// odd tick acts from the same step as on the even tick after it; the last tick acts on no step. So
// the even ticks, with "never closed" for the end, cover every plan the full bar allows, exactly.
constexpr int kStepTicks = 2;
// Intervals of one route on that grid: 200 * 201 / 2.
constexpr long kIntervalsPerRoute = (kTimeTicks / kStepTicks) * (kTimeTicks / kStepTicks + 1) / 2;

// The route types the chapter offers, as plan numbers.
std::vector<int> offeredTypes(const tLevel& level);

// A city's own amounts depend only on its famines, its peoples and the routes that touch it, so a
// target of one city that fails with no route at all can only be met by a route touching that city.
std::set<int> citiesToTouch(const tLevel& level, PlanEvaluator& evaluator);

// How far a proof that no single route wins came.
struct OneRouteProof {
    bool found = false;    // a single route wins: `route`
    SearchRoute route;
    bool complete = false; // every route that could win was tried, and none did
    const char* stoppedBy = nullptr;  // the budget that ran out first, when neither of the above
    long tried = 0;
    int pairs = 0;         // ordered city pairs that touch every city they must
    int pairsSeen = 0;     // ordered city pairs looked at
    int allPairs = 0;
    size_t mustTouch = 0;  // cities whose own targets fail with no route
    double seconds = 0.0;  // wall-clock time
    tLabStop stop = tLabStop::none;  // a bound of the control that stopped it (`stoppedBy` says which too)
};

// Every single route on the grid that touches all the cities it must (when they are at most two).
// The job pauses after every plan it plays.
tLabJob<OneRouteProof> proveOneRouteJob(tLevelRef level, long planBudget, double seconds);
OneRouteProof proveOneRoute(const tLevelRef& level, long planBudget, double seconds, const tLabControl& control = {});
