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
    double proofBudget = 600.0;  // seconds of wall-clock time for the proofs together
    int threads = 1;             // for the proofs; 1 works on the caller's thread alone
    // A plan known to win (a reference plan, say): the search then looks only for fewer routes.
    // Without one, the chapter's hint routes are that plan when they win.
    std::optional<Plan> known;
};

struct ParResult {
    bool found = false;          // a par: `routes`, or the known plan's count
    bool fromKnown = false;      // the par is the known plan's: the search found none shorter
    bool fromHints = false;      // and that plan is the chapter's hint routes
    bool impossible = false;     // proved: no plan of any number of routes wins
    std::string knownText;       // the hint routes as plan lines, when they are the known plan
    std::size_t count = 0;       // routes in the par
    std::vector<SearchRoute> routes;  // the plan found, when not from the known plan
    std::string foundText;       // or its lines, when the search of a proof's sets left found it
    std::size_t lowerBound = 0;  // proved: no plan of fewer routes wins
    std::vector<std::string> proofLines;  // what was proved, one sentence each
    double proofSeconds = 0.0, seconds = 0.0;  // of wall-clock time
    long searched = 0;           // plans played by the search
    // Why no par can be given: the known plan does not win, or a plan below the proof turned up.
    std::string error;
    // A bound of the control that stopped the work; what was proved before it is kept.
    tLabStop stoppedBy = tLabStop::none;
    bool proved() const { return found && count == lowerBound; }
};

// The proof first: no plan of one route fewer than the known plan wins (else of fewer still, for
// the best bound it reaches); without a known plan, up to three routes. Then the search, one route
// count at a time from the proved bound, while the par is not proved. The job pauses often.
tLabJob<ParResult> findParJob(tLevelRef level, ParOptions options);
ParResult findPar(const tLevelRef& level, const ParOptions& options, const tLabControl& control = {});
