// The searches' evaluator: plans given on the time bar's ticks (odd ones too, and routes left open)
// score through the sweep exactly as the same plan built in a Simulation the way a player draws it.
#include <gtest/gtest.h>
#include <cstring>
#include <random>
#include "lab/PlanSearch.h"
#include "model/tLevelLoader.h"

namespace {

// Draws 400 random plans on each of five chapters and scores each through PlanEvaluator, then
// compares the result with the Simulation the evaluator hands out. Both the win and the far-past
// populations must agree, for the totals and for each city. The generator has a fixed seed, so a
// change to the order of draws changes all later plans.
tLevelRef chapter(int n) {
    static const bool ready = (registerLoaderScript(), true);
    EXPECT_TRUE(ready);
    const tLevelLoad load = loadLevel(std::string(VELDRANE_SOURCE_DIR) + "/level/level" + std::to_string(n) + ".lua");
    EXPECT_FALSE(load.failed()) << load.error;
    return load.level;
}

TEST(PlanEvaluator, TheSweepScoresAsTheSimulationBuildsOnEveryTick) {
    std::mt19937 random(40);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int n : {6, 13, 18, 19, 20}) {
        const tLevelRef level = chapter(n);
        const int cities = static_cast<int>(level->cities.size());
        PlanEvaluator evaluator(level);
        for (int trial = 0; trial < 400; ++trial) {
            std::vector<SearchRoute> plan;
            for (int k = pick(0, 4); k > 0; --k) {
                SearchRoute r;
                r.from = pick(1, cities);
                // Never the city itself: with 3 cities and from 3, the offsets 0 and 1 give 1 and
                // 2.
                r.toward = (r.from + pick(0, cities - 2)) % cities + 1;
                r.type = pick(1, 3);
                r.start = pick(0, kTimeTicks - 1);
                r.end = pick(0, 3) == 0 ? kTimeTicks : pick(r.start + 1, kTimeTicks);
                // One route per pair of cities in either direction, so a plan may end up shorter
                // than drawn.
                if (std::none_of(plan.begin(), plan.end(), [&](const SearchRoute& o) {
                        return std::minmax(o.from, o.toward) == std::minmax(r.from, r.toward);
                    }))
                    plan.push_back(r);
            }
            const PlanScore score = evaluator.evaluate(plan);
            const Simulation& sim = evaluator.sim();
            EXPECT_EQ(score.win, sim.targetsMet()) << planText(plan);
            for (int c = 0; c <= cities; ++c) {
                const tPopulation swept = evaluator.farPast(c);
                // City 0 stands for the totals; cities count from 1, their histories from 0.
                const tPopulation built = c ? sim.cityHistory(static_cast<std::size_t>(c - 1))[kSliceCount - 1] : sim.totals()[kSliceCount - 1];
                // Equal bits, not merely close values.
                EXPECT_EQ(std::memcmp(&swept, &built, sizeof swept), 0) << "chapter " << n << " city " << c << "\n" << planText(plan);
            }
        }
    }
}

}  // namespace
