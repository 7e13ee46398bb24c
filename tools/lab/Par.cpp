// `veldrane-lab par`: the fewest routes the lab can win a chapter with, and how far it proves that
// no fewer will do.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include "tools/lab/Exhaustive.h"
#include "tools/lab/Lab.h"
#include "tools/lab/LabIO.h"
#include "tools/lab/PlanSearch.h"
#include "stream/Streams.h"

namespace {

const char* const kUsage =
    "usage: veldrane-lab par CHAPTER.lua [--plan PLAN] [--budget SECONDS] [--proof-routes 1|2] [--proof-budget SECONDS]\n";

// The one-route proof of a shipped chapter takes a quarter of a million plans at most.
constexpr long kOneRoutePlans = 2'000'000;

// Accepts a word only if the number takes up all of it: "10s" fails, and so does "2.5" when Number
// is int. from_chars ignores the locale and does not skip leading spaces.
template <class Number>
bool readNumber(const char* word, Number& value) {
    const char* end = word + std::char_traits<char>::length(word);
    auto [ptr, ec] = std::from_chars(word, end, value);
    return ec == std::errc() && ptr == end;
}

// Processor time of this process, not time on the clock, so waiting does not count.
double processorSeconds(std::clock_t since) { return static_cast<double>(std::clock() - since) / CLOCKS_PER_SEC; }

std::string routesWord(size_t n) { return std::to_string(n) + (n == 1 ? " route" : " routes"); }

}  // namespace

// Raises a lower bound by proof, looks for a winning plan from that bound upward, then plays the
// result back before printing it. The par counts as proved only when the plan's length equals the
// bound. Returns 0 when a par is printed, 1 when no winning plan turned up, and kLabFailure for
// bad input or a result that contradicts itself.
int labPar(int argc, char** argv) {
    std::string chapter, knownPath;
    double searchBudget = 10.0, proofBudget = 600.0;
    int proofRoutes = 2;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given as the last word has no value; it then matches no branch, since the
        // chapter branch turns away words that start with "--", and the usage is shown.
        const bool hasValue = i + 1 < argc;
        bool ok = true;
        if (arg == "--budget" && hasValue) ok = readNumber(argv[++i], searchBudget) && searchBudget >= 0;
        else if (arg == "--proof-budget" && hasValue) ok = readNumber(argv[++i], proofBudget) && proofBudget >= 0;
        else if (arg == "--proof-routes" && hasValue) ok = readNumber(argv[++i], proofRoutes) && (proofRoutes == 1 || proofRoutes == 2);
        else if (arg == "--plan" && hasValue) knownPath = argv[++i];
        else if (chapter.empty() && arg.rfind("--", 0) != 0) chapter = arg;
        else ok = false;
        if (!ok || (i == argc - 1 && chapter.empty())) {
            std::fputs(kUsage, stderr);
            return kLabFailure;
        }
    }
    // Needed for an empty command line, where the loop above never runs.
    if (chapter.empty()) {
        std::fputs(kUsage, stderr);
        return kLabFailure;
    }
    std::string error;
    const tLevelRef level = loadChapterQuietly(chapter, error);
    if (!level) {
        std::fprintf(stderr, "veldrane-lab: %s\n", error.c_str());
        return kLabFailure;
    }
    // A plan known to win (a reference plan, say) caps the count: the search then looks only for fewer.
    size_t knownRoutes = 0;
    std::string knownText;
    if (!knownPath.empty()) {
        const auto known = readPlan(knownPath, static_cast<int>(level->cities.size()), error);
        Simulation sim;
        sim.start(level);
        // `error` stays empty when the plan played through but missed a target, and the message is
        // chosen by that.
        if (!known || !applyPlan(sim, *known, error) || !sim.targetsMet()) {
            std::fprintf(stderr, "veldrane-lab: the plan %s %s\n", knownPath.c_str(),
                         error.empty() ? "does not win" : error.c_str());
            return kLabFailure;
        }
        // Counted from the simulation after playing, not from the lines of the plan file.
        knownRoutes = sim.allRoutes().size();
        knownText = readStream(knownPath).value_or("");
    }
    // Started after the chapter is loaded and the given plan checked, so neither is charged to the
    // proof.
    const std::clock_t began = std::clock();

    // The proof first: it gives the search the count to start from, and may find the par itself.
    std::vector<SearchRoute> par;
    bool havePar = false;
    size_t lowerBound = 0;
    std::vector<std::string> proofLines;
    PlanEvaluator evaluator(level);
    // When doing nothing already wins, the bound stays 0 and `par` stays empty, which makes the
    // par 0 routes, proved.
    if (evaluator.evaluate({}).win) {
        havePar = true;
        proofLines.push_back("the empty plan wins");
    } else {
        lowerBound = 1;
        const OneRouteProof one = proveOneRoute(level, kOneRoutePlans, proofBudget);
        char line[320];
        if (one.found) {
            havePar = true;
            par = {one.route};
        } else if (one.complete) {
            // Zero and one route are now both ruled out. If the proof stops short instead, the
            // bound stays at 1 and the two-route proof below is skipped, because it could not
            // raise the bound on its own.
            lowerBound = 2;
            // A route has two ends, so with three or more cities that must be touched there is
            // nothing to try, and the line gives that reason instead of a count of plans.
            if (one.mustTouch > 2)
                std::snprintf(line, sizeof line, "no single route wins: the targets of %zu cities fail with no route, "
                              "and a route touches two", one.mustTouch);
            else
                std::snprintf(line, sizeof line, "no single route wins: exhaustive, %ld plans of %d ordered city pairs "
                              "on every %d ticks", one.tried, one.pairs, kStepTicks);
            proofLines.emplace_back(line);
        } else {
            std::snprintf(line, sizeof line, "single routes: stopped short after %ld plans (%s), the rest are unknown",
                          one.tried, one.stoppedBy);
            proofLines.emplace_back(line);
        }
        if (lowerBound == 2 && proofRoutes >= 2) {
            // Both proofs share one budget: the second gets what the first left, and never a
            // negative amount.
            const double left = proofBudget - processorSeconds(began);
            const TwoRouteProof two = proveTwoRoutes(level, left > 0 ? left : 0);
            if (two.found) {
                havePar = true;
                par = two.plan;
            } else {
                const char* shared = two.sharedRuledOut ? "none can touch every city whose own target fails with no route"
                                                        : "not tried";
                if (two.disjointDone) {
                    std::snprintf(line, sizeof line,
                                  "no two routes on four different cities win: exhaustive, %ld single routes measured and "
                                  "%ld pairs played; two routes sharing a city: %s",
                                  two.routesMeasured, two.pairsPlayed, shared);
                    // Ruling out routes on four different cities is only half of the proof. Unless
                    // pairs that share a city are ruled out too, the line is printed but the bound
                    // stays at 2.
                    if (two.complete()) lowerBound = 3;
                } else {
                    std::snprintf(line, sizeof line,
                                  "two routes: stopped short after %ld single routes measured, the rest are unknown",
                                  two.routesMeasured);
                }
                proofLines.emplace_back(line);
            }
        }
    }
    const double proofSeconds = processorSeconds(began);

    // Then the search, allowed one more route each time, until it wins.
    long searched = 0;
    // With a given plan of 3 routes the search stops at 2, since only a shorter plan would be
    // news. If the bound is already 3, the loop does not run and the given plan is the proved par.
    const int searchUpTo = knownPath.empty() ? SearchOptions{}.maxRoutes : static_cast<int>(knownRoutes) - 1;
    // Starts at the bound because fewer routes are known to fail, and at 0 routes havePar is
    // already set. Each count gets the full search budget, so the total time grows with the number
    // of counts tried.
    for (int routes = static_cast<int>(lowerBound); !havePar && routes <= searchUpTo; ++routes) {
        SearchOptions options;
        options.budgetSeconds = searchBudget;
        options.maxRoutes = routes;
        const SearchResult result = searchPlan(level, options);
        searched += result.evaluations;
        if (result.found) {
            havePar = true;
            par = result.routes;
        }
    }
    const double seconds = processorSeconds(began);
    bool fromKnown = false;
    if (!havePar && !knownPath.empty()) {
        havePar = fromKnown = true;
        // Only the length of `par` matters in this case: the text printed later is knownText, and
        // these routes are never turned into lines.
        par.assign(knownRoutes, SearchRoute{});
    }
    if (!havePar) {
        std::fprintf(stderr, "%s: no winning plan found (at most %d routes, %g s of search each); at least %s needed\n",
                     chapter.c_str(), SearchOptions{}.maxRoutes, searchBudget, routesWord(lowerBound).c_str());
        return 1;
    }
    // A plan shorter than the proof allows means the proof is wrong: no figure is printed then.
    if (par.size() < lowerBound) {
        std::fprintf(stderr, "veldrane-lab: found a winning plan of %s, below the proved %zu\n",
                     routesWord(par.size()).c_str(), lowerBound);
        return kLabFailure;
    }
    const std::string text = fromKnown ? knownText : planText(par);
    // Parses and plays the very text that will be printed, so the output is checked in the form
    // the reader gets, whether it came from a proof, the search or the given file.
    const auto plan = parsePlan(text, "(par plan)", static_cast<int>(level->cities.size()), error);
    Simulation sim;
    sim.start(level);
    if (!plan || !applyPlan(sim, *plan, error) || !sim.targetsMet()) {
        std::fprintf(stderr, "veldrane-lab: the par plan does not win when played back%s%s\n",
                     error.empty() ? "" : ": ", error.c_str());
        return kLabFailure;
    }
    // With 2 routes and a bound of 2 the par is proved; with 3 routes and a bound of 2 the line
    // says only that at least 2 are needed.
    std::printf("# %s: par %s%s; %s\n", chapter.c_str(), routesWord(par.size()).c_str(),
                fromKnown ? " (the plan given; the search found none shorter)" : "",
                par.size() == lowerBound ? "proved: no plan of fewer routes wins"
                                         : ("proved only: at least " + routesWord(lowerBound)).c_str());
    for (const auto& line : proofLines) std::printf("# proof: %s\n", line.c_str());
    // The last argument adds a line break only when the plan text lacks one at its end, as a given
    // file may; the empty plan adds nothing.
    std::printf("# %.2f s for the proof, %.2f s in all (processor), %ld plans searched\n%s%s", proofSeconds, seconds,
                searched, text.c_str(), !text.empty() && text.back() != '\n' ? "\n" : "");
    return 0;
}
