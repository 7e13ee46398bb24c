// `veldrane-lab oneroute`: tries every plan of a single route and says whether one wins the chapter.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include "lab/Exhaustive.h"
#include "tools/lab/Lab.h"
#include "tools/lab/LabIO.h"
#include "lab/PlanSearch.h"

namespace {

// The search grows with the square of the cities (a target on all cities of a 200-city chapter is
// days of work): it stops after this many plans, or at the command's time bound, and says how far
// it came. A shipped chapter needs at most a quarter of a million plans.
constexpr long kDefaultPlanBudget = 2'000'000;
// The command's own bound is the time budget.
constexpr double kNoTimeBudget = 1e9;

}  // namespace

int labOneRoute(int argc, char** argv, const LabBounds& bounds) {
    long budget = kDefaultPlanBudget;
    if (argc == 3 && std::string(argv[1]) == "--plans") {
        char* end = nullptr;
        budget = std::strtol(argv[2], &end, 10);
        if (end == argv[2] || *end != '\0' || budget <= 0) argc = 0;
    }
    if (argc != 1 && argc != 3) {
        std::fputs("usage: veldrane-lab oneroute CHAPTER.lua [--plans N]\n", stderr);
        return kLabFailure;
    }
    std::string error;
    const tLevelRef level = loadChapterQuietly(argv[0], error);
    if (!level) {
        labPrintf(stderr, "veldrane-lab: %s\n", error.c_str());
        return kLabFailure;
    }
    const OneRouteProof proof = proveOneRoute(level, budget, kNoTimeBudget, bounds.control());
    if (proof.found) {
        labPrintf(stdout, "# %s: one route wins\n%s", argv[0], planText({proof.route}).c_str());
        return 0;
    }
    // Past the budget: nothing is claimed about the plans not tried.
    char howFar[256];
    std::snprintf(howFar, sizeof howFar, "no single route won among the %ld plans tried, with %d of %d ordered city "
                  "pairs looked at; the rest are unknown", proof.tried, proof.pairsSeen, proof.allPairs);
    if (proof.stop != tLabStop::none) return reportBound(proof.stop, bounds, argv[0], howFar);
    if (proof.stoppedBy) {
        labPrintf(stderr, "%s: stopped short: the %s ran out after %ld plans in %.2f s, with %d of %d ordered "
                     "city pairs looked at; no single route won among the plans tried, the rest are unknown\n",
                     argv[0], proof.stoppedBy, proof.tried, proof.seconds, proof.pairsSeen, proof.allPairs);
        return kLabStoppedShort;
    }
    labPrintf(stderr, "%s: no single route wins: %d of %d ordered city pairs touch every city whose own "
                 "target fails with no route (%zu), %ld plans tried on every %d ticks in %.2f s\n",
                 argv[0], proof.pairs, proof.allPairs, proof.mustTouch, proof.tried, kStepTicks, proof.seconds);
    return 1;
}
