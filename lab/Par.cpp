// The par of a chapter: proofs of how few routes cannot win, then a search for a plan of fewest routes.
#include "lab/Par.h"
#include <cstdio>
#include <algorithm>
#include <chrono>
#include "lab/Exhaustive.h"
#include "lab/ParProof.h"
#include "lab/LabChapter.h"

namespace {


std::string routesWord(size_t n) { return std::to_string(n) + (n == 1 ? " route" : " routes"); }

}  // namespace

tLabJob<ParResult> findParJob(tLevelRef level, ParOptions options) {
    ParResult par;
    tLabStop stop = tLabStop::none;
    size_t knownRoutes = 0;
    if (!options.known && !level->hintRoutes.empty()) {
        std::string error;
        const std::string text = hintRoutesPlan(*level);
        auto hints = parsePlan(text, "(hint routes)", static_cast<int>(level->cities.size()), error);
        if (hints && planWins(level, *hints, error)) {
            options.known = std::move(hints);
            par.fromHints = true;
            par.knownText = text;
        }
    }
    if (options.known) {
        std::string error;
        Simulation sim;
        sim.start(level);
        if (!applyPlan(sim, *options.known, error) || !sim.targetsMet()) {
            par.error = "the plan " + options.known->path + " " + (error.empty() ? "does not win" : error);
            co_return par;
        }
        knownRoutes = sim.routesThatAct();
    }
    const auto wallBegan = std::chrono::steady_clock::now();
    auto proofLeft = [&] {
        return options.proofBudget - std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBegan).count();
    };

    // The plan of no route is played first: when it does not win, every par is at least one.
    if (PlanEvaluator(level).evaluate({}).win) {
        par.found = true;
        par.fromHints = false;
        par.proofLines.push_back("the plan of no route wins");
        par.seconds = par.proofSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBegan).count();
        co_return par;
    }
    par.lowerBound = 1;
    // Every kind of route at once, each open whenever wished, holds every plan of any length: when
    // even that set is ruled out, no plan wins.
    if (!options.known) {
        std::vector<RouteKind> every;
        const int n = static_cast<int>(level->cities.size());
        for (int from = 0; from < n; ++from)
            for (int toward = 0; toward < n; ++toward)
                if (from != toward)
                    for (int type : offeredTypes(*level)) every.push_back({from, toward, type});
        if (RouteBounds(*level).refute(every)) {
            par.impossible = true;
            par.proofLines.push_back("no plan of any number of routes wins: every kind of route, open whenever "
                                     "wished, cannot meet every target");
            co_return par;
        }
    }

    // The proof first: it gives the search the count to start from, and may find the par itself.
    // Below a known plan it tries one route fewer first, which rules out every smaller count too;
    // when that is not proved, fewer, for the best bound it can give.
    std::optional<size_t> ceiling;  // routes of the best winning plan so far
    if (options.known) ceiling = knownRoutes;
    int tryRoutes = ceiling ? static_cast<int>(*ceiling) - 1 : 1;
    const int mostWithout = 3;  // without a known plan the proof goes this far up
    bool climbing = !ceiling;
    while (tryRoutes >= 0 && (!climbing || tryRoutes <= mostWithout)) {
        tLabJob<KindSetProof> job = proveNoPlanOfJob(level, tryRoutes, options.threads, std::max(0.0, proofLeft()));
        LAB_AWAIT(stop, job);
        const KindSetProof proof = job.take();
        if (proof.stop != tLabStop::none) {
            par.stoppedBy = proof.stop;
            co_return par;
        }
        if (proof.found || !proof.foundPlan.empty()) {
            // A plan of at most `tryRoutes` routes wins: it is the par so far, and the proof goes below it.
            Simulation sim;
            sim.start(level);
            std::string error;
            const std::string text = proof.found ? planText(*proof.found) : proof.foundPlan;
            const auto plan = parsePlan(text, "(found plan)", static_cast<int>(level->cities.size()), error);
            if (plan) applyPlan(sim, *plan, error);
            par.found = true;
            par.fromKnown = par.fromHints = false;
            par.routes = proof.found ? *proof.found : std::vector<SearchRoute>{};
            par.foundText = proof.found ? std::string() : text;
            ceiling = sim.routesThatAct();
            par.proofLines.push_back(proof.emptyWins ? "the plan of no route wins"
                                     : proof.found   ? "a plan of " + routesWord(*ceiling) + " turned up in the proof"
                                                     : describeProof(proof) + "; a plan of " + routesWord(*ceiling) +
                                                           " wins, found by the search of the schedules of the sets left");
            if (*ceiling == 0) break;
            tryRoutes = static_cast<int>(*ceiling) - 1;
            climbing = false;
            continue;
        }
        par.proofLines.push_back(describeProof(proof));
        if (proof.complete) {
            par.lowerBound = static_cast<size_t>(tryRoutes) + 1;
            if (!climbing) break;
            ++tryRoutes;
        } else {
            if (climbing || proof.stoppedShort) break;
            --tryRoutes;
        }
    }
    par.proofSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBegan).count();

    // Then the search, allowed one more route each time, until it wins.
    const int searchUpTo = ceiling ? static_cast<int>(*ceiling) - 1 : SearchOptions{}.maxRoutes;
    for (int routes = static_cast<int>(par.lowerBound); routes <= searchUpTo; ++routes) {
        SearchOptions search;
        search.budgetSeconds = options.searchBudget;
        search.maxRoutes = routes;
        tLabJob<SearchResult> searchJob = searchPlanJob(level, search);
        LAB_AWAIT(stop, searchJob);
        const SearchResult result = searchJob.take();
        par.searched += result.evaluations;
        if (result.found) {
            par.found = true;
            par.fromKnown = par.fromHints = false;
            par.routes = result.routes;
            par.foundText.clear();
            break;
        }
        if (result.stoppedBy != tLabStop::none) {
            par.stoppedBy = result.stoppedBy;
            co_return par;
        }
    }
    par.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBegan).count();
    par.count = par.foundText.empty() ? par.routes.size() : *ceiling;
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
