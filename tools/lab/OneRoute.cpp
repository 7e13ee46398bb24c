// `veldrane-lab oneroute`: tries every plan of a single route and says whether one wins the chapter.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <set>
#include "tools/lab/Lab.h"
#include "tools/lab/Margin.h"
#include "tools/lab/PlanSearch.h"

namespace {

// The simulation takes a step every second tick of the time bar, and a route opened or closed on an
// odd tick acts from the same step as on the even tick after it; the last tick acts on no step. So
// the even ticks, with "never closed" for the end, cover every plan the full bar allows, exactly.
constexpr int kStepTicks = 2;

// A city's own amounts depend only on its famines, its peoples and the routes that touch it, so a
// target of one city that fails with no route at all can only be met by a route touching that city.
std::set<int> citiesToTouch(const tLevel& level, PlanEvaluator& evaluator) {
    std::set<int> cities;
    evaluator.evaluate({});
    for (const auto& target : level.winConds)
        if (level.city(target->cityId) && targetSlack(evaluator.sim(), *target).slack <= 0) cities.insert(target->cityId);
    return cities;
}

// The search grows with the square of the cities (a target on all cities of a 200-city chapter is
// days of work): it stops after this many plans, or this long, and says how far it came. A shipped
// chapter needs at most a quarter of a million plans.
constexpr long kDefaultPlanBudget = 2'000'000;
constexpr std::chrono::seconds kTimeBudget{60};

}  // namespace

int labOneRoute(int argc, char** argv) {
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
        std::fprintf(stderr, "veldrane-lab: %s\n", error.c_str());
        return kLabFailure;
    }
    const auto began = std::chrono::steady_clock::now();
    PlanEvaluator evaluator(level);
    const std::set<int> mustTouch = citiesToTouch(*level, evaluator);
    std::vector<int> types;
    if (level->arrowOUR) types.push_back(1);
    if (level->arrowOTHER) types.push_back(2);
    if (level->arrowBOTH) types.push_back(3);
    const int cities = static_cast<int>(level->cities.size());
    long tried = 0;
    int pairs = 0;
    const int allPairs = cities * (cities - 1);
    int pairsSeen = 0;
    // Past the budget: nothing is claimed about the plans not tried.
    auto stopShort = [&](const char* which) {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        std::fprintf(stderr, "%s: stopped short: the %s ran out after %ld plans in %.2f s, with %d of %d ordered "
                     "city pairs looked at; no single route won among the plans tried, the rest are unknown\n",
                     argv[0], which, tried, seconds, pairsSeen, allPairs);
        return kLabStoppedShort;
    };
    for (int from = 1; from <= cities; ++from) {
        for (int toward = 1; toward <= cities; ++toward) {
            if (from == toward || mustTouch.size() > 2) continue;
            ++pairsSeen;
            bool touchesAll = true;
            for (int c : mustTouch) touchesAll = touchesAll && (c == from || c == toward);
            if (!touchesAll) continue;
            ++pairs;
            for (int type : types)
                for (int start = 0; start < kTimeTicks; start += kStepTicks)
                    for (int end = kTimeTicks; end > start; end -= kStepTicks) {
                        if (tried >= budget) return stopShort("budget of plans");
                        if (tried % 1024 == 0 && std::chrono::steady_clock::now() - began > kTimeBudget)
                            return stopShort("time budget");
                        const SearchRoute route{from, toward, type, start, end};
                        ++tried;
                        if (evaluator.evaluate({route}).win) {
                            std::printf("# %s: one route wins\n%s", argv[0], planText({route}).c_str());
                            return 0;
                        }
                    }
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::fprintf(stderr, "%s: no single route wins: %d of %d ordered city pairs touch every city whose own "
                 "target fails with no route (%zu), %ld plans tried on every %d ticks in %.2f s\n",
                 argv[0], pairs, allPairs, mustTouch.size(), tried, kStepTicks, seconds);
    return 1;
}
