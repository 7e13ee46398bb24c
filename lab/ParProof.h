// The proof that no plan of at most a given number of routes wins a chapter, over every schedule of
// every choice of routes, and the count of a plan's routes that proof speaks of.
#pragma once
#include <array>
#include <optional>
#include <vector>
#include "lab/LabJob.h"
#include "lab/PlanSearch.h"
#include "lab/RouteBounds.h"

// The routes of the simulation's history that are open over at least one step of its time line: a
// route replaced or closed before it ever acted is no route.


// How far a proof that no plan of at most `routes` routes wins came. A plan of at most `routes`
// routes uses at most that many kinds of route (a pair of cities in one direction, a people or
// both): every such plan is a schedule of some set of `routes` different kinds (padded with any
// kinds it does not use), so ruling out every set, whatever the schedule, rules out every plan,
// however often its routes are closed, reopened or replaced.
struct KindSetProof {
    int routes = 0;
    bool complete = false;        // every plan of at most `routes` routes was ruled out
    bool emptyWins = false;       // the plan of no route wins
    std::optional<std::vector<SearchRoute>> found;  // a winning plan of at most `routes` routes turned up
    long kinds = 0;               // kinds of route the chapter offers
    long sets = 0;                // sets of `routes` of them (all of them when it offers fewer)
    long untouched = 0;           // sets missing a city whose own target fails with no route
    std::array<long, RouteBounds::kRuleCount> byRule{};  // sets each bound ruled out, the first that did
    long counted = 0;             // single kinds ruled out by playing every count of open steps
    long left = 0;                // sets nothing ruled out
    std::vector<std::vector<RouteKind>> leftExamples;  // the first few of them
    std::vector<std::vector<RouteKind>> leftSets;      // all of them, when they are few
    long raced = 0;               // sets left whose schedules were searched for a win (on pairs of their own)
    std::string foundPlan;        // the lines of a winning plan that search found
    double seconds = 0.0;         // wall-clock time
    tLabStop stop = tLabStop::none;  // a bound of the control that stopped it
    bool stoppedShort = false;    // the proof's own time budget ran out
};

// Rules out the sets of kinds on `threads` threads (1: on the caller's, as the browser needs),
// pausing between batches; gives up, saying so, after `seconds` of wall-clock time.
tLabJob<KindSetProof> proveNoPlanOfJob(tLevelRef level, int routes, int threads, double seconds);
KindSetProof proveNoPlanOf(const tLevelRef& level, int routes, int threads = 1, double seconds = 600.0);

// The account of a proof in one sentence, as `par` prints it.
std::string describeProof(const KindSetProof& proof);
