// The par of a chapter: proofs of how few routes cannot win, then a search for a plan of fewest routes.
#include "lab/Par.h"
#include <cstdio>
#include <ctime>
#include "lab/Exhaustive.h"
#include "lab/LabChapter.h"

namespace {

// The one-route proof of a shipped chapter takes a quarter of a million plans at most.
constexpr long kOneRoutePlans = 2'000'000;

double processorSeconds(std::clock_t since) { return static_cast<double>(std::clock() - since) / CLOCKS_PER_SEC; }

std::string routesWord(size_t n) { return std::to_string(n) + (n == 1 ? " route" : " routes"); }

}  // namespace

tLabJob<ParResult> findParJob(tLevelRef level, ParOptions options) {
    ParResult par;
    tLabStop stop = tLabStop::none;
    size_t knownRoutes = 0;
    if (options.known) {
        std::string error;
        Simulation sim;
        sim.start(level);
        if (!applyPlan(sim, *options.known, error) || !sim.targetsMet()) {
            par.error = "the plan " + options.known->path + " " + (error.empty() ? "does not win" : error);
            co_return par;
        }
        knownRoutes = sim.allRoutes().size();
    }
    const std::clock_t began = std::clock();

    // The proof first: it gives the search the count to start from, and may find the par itself.
    PlanEvaluator evaluator(level);
    if (evaluator.evaluate({}).win) {
        par.found = true;
        par.proofLines.push_back("the empty plan wins");
    } else {
        par.lowerBound = 1;
        tLabJob<OneRouteProof> oneJob = proveOneRouteJob(level, kOneRoutePlans, options.proofBudget);
        LAB_AWAIT(stop, oneJob);
        const OneRouteProof one = oneJob.take();
        char line[320];
        if (one.found) {
            par.found = true;
            par.routes = {one.route};
        } else if (one.complete) {
            par.lowerBound = 2;
            if (one.mustTouch > 2)
                std::snprintf(line, sizeof line, "no single route wins: the targets of %zu cities fail with no route, "
                              "and a route touches two", one.mustTouch);
            else
                std::snprintf(line, sizeof line, "no single route wins: exhaustive, %ld plans of %d ordered city pairs "
                              "on every %d ticks", one.tried, one.pairs, kStepTicks);
            par.proofLines.emplace_back(line);
        } else {
            std::snprintf(line, sizeof line, "single routes: stopped short after %ld plans (%s), the rest are unknown",
                          one.tried, one.stoppedBy);
            par.proofLines.emplace_back(line);
        }
        if (one.stop != tLabStop::none) {
            par.stoppedBy = one.stop;
            co_return par;
        }
        if (par.lowerBound == 2 && options.proofRoutes >= 2) {
            const double left = options.proofBudget - processorSeconds(began);
            tLabJob<TwoRouteProof> twoJob = proveTwoRoutesJob(level, left > 0 ? left : 0);
            LAB_AWAIT(stop, twoJob);
            const TwoRouteProof two = twoJob.take();
            if (two.found) {
                par.found = true;
                par.routes = two.plan;
            } else {
                const char* shared = two.sharedRuledOut ? "none can touch every city whose own target fails with no route"
                                                        : "not tried";
                if (two.disjointDone) {
                    std::snprintf(line, sizeof line,
                                  "no two routes on four different cities win: exhaustive, %ld single routes measured and "
                                  "%ld pairs played; two routes sharing a city: %s",
                                  two.routesMeasured, two.pairsPlayed, shared);
                    if (two.complete()) par.lowerBound = 3;
                } else {
                    std::snprintf(line, sizeof line,
                                  "two routes: stopped short after %ld single routes measured, the rest are unknown",
                                  two.routesMeasured);
                }
                par.proofLines.emplace_back(line);
            }
            if (two.stop != tLabStop::none) {
                par.stoppedBy = two.stop;
                co_return par;
            }
        }
    }
    par.proofSeconds = processorSeconds(began);

    // Then the search, allowed one more route each time, until it wins.
    const int searchUpTo = options.known ? static_cast<int>(knownRoutes) - 1 : SearchOptions{}.maxRoutes;
    for (int routes = static_cast<int>(par.lowerBound); !par.found && routes <= searchUpTo; ++routes) {
        SearchOptions search;
        search.budgetSeconds = options.searchBudget;
        search.maxRoutes = routes;
        tLabJob<SearchResult> searchJob = searchPlanJob(level, search);
        LAB_AWAIT(stop, searchJob);
        const SearchResult result = searchJob.take();
        par.searched += result.evaluations;
        if (result.found) {
            par.found = true;
            par.routes = result.routes;
        }
        if (result.stoppedBy != tLabStop::none) {
            par.stoppedBy = result.stoppedBy;
            co_return par;
        }
    }
    par.seconds = processorSeconds(began);
    par.count = par.routes.size();
    if (!par.found && options.known) {
        par.found = par.fromKnown = true;
        par.count = knownRoutes;
    }
    // A plan shorter than the proof allows means the proof is wrong: no figure is given then.
    if (par.found && par.count < par.lowerBound) {
        par.error = "found a winning plan of " + routesWord(par.count) + ", below the proved " +
                    std::to_string(par.lowerBound);
        par.found = false;
    }
    co_return par;
}

ParResult findPar(const tLevelRef& level, const ParOptions& options, const tLabControl& control) {
    return findParJob(level, options).run(control);
}
