// A chapter's par as the lab finds it: the fewest routes it wins the chapter with, and how far it
// proves that no fewer will do.
#pragma once
#include <optional>
#include <string>
#include <vector>
#include "lab/LabJob.h"
#include "lab/PlanSearch.h"
#include "sim/Plan.h"

struct ParOptions {
    double searchBudget = 10.0;  // seconds of processor time for each route count searched
    double proofBudget = 600.0;  // seconds of processor time for the proofs together
    int proofRoutes = 2;         // prove up to plans of this many routes (1 or 2)
    // A plan known to win (a reference plan, say): the search then looks only for fewer routes.
    std::optional<Plan> known;
};

struct ParResult {
    bool found = false;          // a par: `routes`, or the known plan's count
    bool fromKnown = false;      // the par is the known plan's: the search found none shorter
    std::size_t count = 0;       // routes in the par
    std::vector<SearchRoute> routes;  // the plan found, when not from the known plan
    std::size_t lowerBound = 0;  // proved: no plan of fewer routes wins
    std::vector<std::string> proofLines;  // what was proved, one sentence each
    double proofSeconds = 0.0, seconds = 0.0;  // of processor time
    long searched = 0;           // plans played by the search
    // Why no par can be given: the known plan does not win, or a plan below the proof turned up.
    std::string error;
    // A bound of the control that stopped the work; what was proved before it is kept.
    tLabStop stoppedBy = tLabStop::none;
    bool proved() const { return found && count == lowerBound; }
};

// The proofs first (no single route, then no two routes on four cities), then the search one route
// count at a time. The job pauses after every plan it plays.
tLabJob<ParResult> findParJob(tLevelRef level, ParOptions options);
ParResult findPar(const tLevelRef& level, const ParOptions& options, const tLabControl& control = {});
