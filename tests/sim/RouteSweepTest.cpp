// The lab's sweep against the Simulation: every chapter's reference plan and hint routes, and random
// plans changed one route at a time (as the searches change them), give the same far past bit for
// bit and the same verdict.
#include <gtest/gtest.h>
#include <cstring>
#include <random>
#include "model/tLevelLoader.h"
#include "sim/Plan.h"
#include "sim/RouteSweep.h"
#include "sim/Simulation.h"
#include "stream/Streams.h"

namespace {

constexpr int kSteps = kSliceCount - 1;

tLevelRef chapter(int n) {
    static const bool ready = (registerLoaderScript(), true);
    EXPECT_TRUE(ready);
    const tLevelLoad load = loadLevel(std::string(VELDRANE_SOURCE_DIR) + "/level/level" + std::to_string(n) + ".lua");
    EXPECT_FALSE(load.failed()) << load.error;
    return load.level;
}

bool same(const tPopulation& x, const tPopulation& y) { return std::memcmp(&x, &y, sizeof x) == 0; }

// The routes the Simulation has open, step by step, as the sweep's routes: each stretch over which
// one of its routes is open, in the order they opened.
std::vector<RouteSweep::Route> stretchesOf(const Simulation& sim) {
    const tLevel& level = *sim.level();
    struct Open {
        const tArrow* route;
        RouteSweep::Route stretch;
        std::size_t place;  // among the routes open at its first step
    };
    std::vector<Open> done, open;
    for (int i = 1; i <= kSteps + 1; ++i) {
        const tList<const tArrow> now = i <= kSteps ? sim.routesAt(static_cast<float>(i - 1) / 200.0f) : tList<const tArrow>{};
        for (auto it = open.begin(); it != open.end();) {
            const bool still = std::any_of(now.begin(), now.end(), [&](const auto& r) { return r.get() == it->route; });
            if (still) {
                ++it;
                continue;
            }
            it->stretch.endStep = i;
            done.push_back(*it);
            it = open.erase(it);
        }
        for (std::size_t k = 0; k < now.size(); ++k) {
            const tArrow* r = now[k].get();
            if (std::any_of(open.begin(), open.end(), [&](const Open& o) { return o.route == r; })) continue;
            open.push_back({r, {level.numberOf(r->from) - 1, level.numberOf(r->toward) - 1, r->arrowType, i, kSliceCount}, k});
        }
    }
    std::sort(done.begin(), done.end(), [](const Open& x, const Open& y) {
        return x.stretch.firstStep != y.stretch.firstStep ? x.stretch.firstStep < y.stretch.firstStep : x.place < y.place;
    });
    std::vector<RouteSweep::Route> routes;
    for (const Open& o : done) routes.push_back(o.stretch);
    return routes;
}

void expectSame(const Simulation& sim, const RouteSweep& sweep, const std::string& what) {
    const std::size_t n = sim.level()->cities.size();
    for (std::size_t c = 0; c < n; ++c)
        EXPECT_TRUE(same(sim.cityHistory(c)[kSteps], sweep.farPast(c))) << what << ", city " << c + 1;
    EXPECT_TRUE(same(sim.totals()[kSteps], sweep.farPastTotal())) << what;
    EXPECT_EQ(sim.targetsMet(), sweep.targetsMet()) << what;
}

TEST(RouteSweep, PlaysEveryReferencePlanAndHintPlanAsTheSimulationDoes) {
    for (int n = 1; n <= 20; ++n) {
        const tLevelRef level = chapter(n);
        RouteSweep sweep(level);
        const std::string reference = std::string(VELDRANE_SOURCE_DIR) + "/level/solutions/level" + std::to_string(n) + ".plan";
        std::string error;
        const auto plan = parsePlan(readStream(reference).value_or(""), reference, static_cast<int>(level->cities.size()), error);
        ASSERT_TRUE(plan) << error;
        Simulation sim;
        sim.start(level);
        ASSERT_TRUE(applyPlan(sim, *plan, error)) << error;
        const auto routes = stretchesOf(sim);
        sweep.play(routes);
        expectSame(sim, sweep, "chapter " + std::to_string(n));
        EXPECT_TRUE(sweep.targetsMet()) << n;
        // Then the empty plan after it, as a search goes back to nothing.
        Simulation empty;
        empty.start(level);
        sweep.play({});
        expectSame(empty, sweep, "chapter " + std::to_string(n) + " emptied");
    }
}

// Random plans on the largest chapters, each the last changed in one route's time, kind or number
// of routes, so that the sweep starts again from every kind of first difference.
TEST(RouteSweep, RandomPlansChangedOneRouteAtATimeAgree) {
    std::mt19937 random(2027);
    for (int n : {15, 17, 19, 20}) {
        const tLevelRef level = chapter(n);
        const int cities = static_cast<int>(level->cities.size());
        RouteSweep sweep(level);
        auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        struct Drawn {
            int from, toward, type, first, end;  // steps: open over first <= i < end
        };
        std::vector<Drawn> plan;
        auto pairFree = [&](int from, int toward, std::size_t skip) {
            for (std::size_t k = 0; k < plan.size(); ++k)
                if (k != skip && std::minmax(plan[k].from, plan[k].toward) == std::minmax(from, toward)) return false;
            return true;
        };
        for (int trial = 0; trial < 300; ++trial) {
            const int change = plan.empty() ? 0 : pick(0, 5);
            const std::size_t k = plan.empty() ? 0 : static_cast<std::size_t>(pick(0, static_cast<int>(plan.size()) - 1));
            if (change == 0 && plan.size() < 5) {
                const int from = pick(0, cities - 1), toward = (from + pick(1, cities - 1)) % cities;
                const int first = pick(1, kSteps);
                if (pairFree(from, toward, plan.size())) plan.push_back({from, toward, pick(1, 3), first, pick(first, kSteps + 1)});
            } else if (change == 1 && !plan.empty()) {
                plan.erase(plan.begin() + static_cast<long>(k));
            } else if (change == 2 && !plan.empty()) {
                plan[k].end = pick(plan[k].first, kSteps + 1);
            } else if (change == 3 && !plan.empty()) {
                plan[k].first = pick(1, plan[k].end);
            } else if (change == 4 && !plan.empty()) {
                plan[k].type = pick(1, 3);
            } else if (!plan.empty()) {
                std::swap(plan[k].from, plan[k].toward);
            }
            // Drawn in the plan's order; they open by their first step, then that order.
            Simulation sim;
            sim.start(level);
            sim.holdSlices(true);
            std::vector<std::pair<int, std::size_t>> order;
            for (std::size_t j = 0; j < plan.size(); ++j) {
                const Drawn& d = plan[j];
                auto route = std::make_shared<tArrow>();
                route->from = level->cities[static_cast<std::size_t>(d.from)];
                route->toward = level->cities[static_cast<std::size_t>(d.toward)];
                route->arrowType = static_cast<tRouteType>(d.type);
                route->startTime = static_cast<float>(d.first - 1) / 200.0f;
                route->init();
                sim.addEvent(route, tEventType::CREATE, route->startTime);
                if (d.end <= kSteps) sim.addEvent(route, tEventType::CLOSE, static_cast<float>(d.end - 1) / 200.0f);
                order.emplace_back(d.first, j);
            }
            sim.holdSlices(false);
            std::sort(order.begin(), order.end());
            std::vector<RouteSweep::Route> routes;
            for (const auto& [first, j] : order)
                routes.push_back({plan[j].from, plan[j].toward, static_cast<tRouteType>(plan[j].type), plan[j].first, plan[j].end});
            sweep.play(routes);
            expectSame(sim, sweep, "chapter " + std::to_string(n) + ", trial " + std::to_string(trial));
        }
    }
}

}  // namespace
