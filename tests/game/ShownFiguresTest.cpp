// The figures the screen shows, on every chapter with its reference plan and with no plan: people
// only moved add up to what there was, and an untouched city shows the whole number it started
// with, while the verdicts stay those of the float history the targets are tested on.
#include <cmath>
#include <filesystem>
#include "tests/support/GameFixture.h"
#include "model/WholePeople.h"
#include "model/tLevelLoader.h"
#include "sim/Plan.h"
#include "sim/TargetReading.h"
#include "stream/Streams.h"

namespace {

namespace fs = std::filesystem;

bool movesPeopleOnly(const tLevel& level) {
    auto still = [](const tProfileRef& p) { return !p || (p->mortality == 1.0f && p->aggression == 0.0f); };
    return level.famines.empty() && still(level.ourProfile) && still(level.otherProfile);
}

class ShownFigures : public testing::TestWithParam<int> {};

TEST_P(ShownFigures, ConserveWhatIsOnlyMovedAndShowUntouchedCitiesWhole) {
    ensureLoader();
    const int n = GetParam();
    const fs::path source = VELDRANE_SOURCE_DIR;
    const tLevelLoad load = loadLevel((source / "level" / ("level" + std::to_string(n) + ".lua")).string());
    ASSERT_TRUE(load.level) << load.error;
    const tLevel& level = *load.level;
    const std::optional<std::string> planText = readStream((source / "level/solutions" / ("level" + std::to_string(n) + ".plan")).string());
    ASSERT_TRUE(planText);
    std::string error;
    const std::optional<Plan> plan = parsePlan(*planText, "reference", static_cast<int>(level.cities.size()), error);
    ASSERT_TRUE(plan) << error;

    for (const bool withPlan : {true, false}) {
        SCOPED_TRACE(withPlan ? "reference plan" : "no plan");
        Simulation sim;
        sim.start(load.level);
        if (withPlan) {
            ASSERT_TRUE(applyPlan(sim, *plan, error)) << error;
        }
        if (movesPeopleOnly(level)) {
            const tPopulation now = sim.shownTotals()[0], past = sim.shownTotals()[kSliceCount - 1];
            EXPECT_EQ(wholePeople::rounded(past.a), wholePeople::rounded(now.a));
            EXPECT_EQ(wholePeople::rounded(past.b), wholePeople::rounded(now.b));
        }
        for (const auto& target : level.winConds) {
            if (target->cityId <= 0) continue;
            tTargetReading reading = readTarget(*target, sim.farPast(*target));
            showReading(*target, sim.shownFarPast(*target), reading);
            // Float rounding over the 200 steps: a few people in a million.
            EXPECT_LE(std::abs(reading.shown - reading.people), 2 + std::abs(reading.people) / 100000)
                << toUtf8(target->ToString(tCatalogue{}));
            const auto history = sim.shownHistory(static_cast<std::size_t>(target->cityId - 1));
            const float present = target->peopleId == 1 ? history[0].a : history[0].b;
            const float past = target->peopleId == 1 ? history[kSliceCount - 1].a : history[kSliceCount - 1].b;
            if (past == present) {
                // As the chapter gives it, in millions with a few decimals: a whole number of people.
                const long long whole = std::llround(static_cast<double>(present) * 1e4) * 100;
                EXPECT_EQ(reading.shown, whole) << toUtf8(target->ToString(tCatalogue{}));
            }
        }
    }
}

std::string chapterName(const testing::TestParamInfo<int>& info) { return "Chapter" + std::to_string(info.param); }

INSTANTIATE_TEST_SUITE_P(AllChapters, ShownFigures, testing::Range(1, layout::kChapterCount + 1), chapterName);

// Without the shown history the fault is there to see: chapter 1's reference plan makes one person
// more in the float history, and chapter 7's untouched 0.9 million truncates to 899,999.
TEST(ShownFiguresFault, TheFloatHistoryAloneWouldShowIt) {
    ensureLoader();
    const fs::path source = VELDRANE_SOURCE_DIR;
    const tLevelLoad first = loadLevel((source / "level/level1.lua").string());
    ASSERT_TRUE(first.level);
    ASSERT_TRUE(movesPeopleOnly(*first.level));
    Simulation sim;
    sim.start(first.level);
    std::string error;
    const auto plan = parsePlan("create 2 1 1\n", "p", 2, error);
    ASSERT_TRUE(plan && applyPlan(sim, *plan, error)) << error;
    EXPECT_NE(wholePeople::rounded(sim.totals()[kSliceCount - 1].a), wholePeople::rounded(sim.totals()[0].a));
    EXPECT_EQ(wholePeople::rounded(sim.shownTotals()[kSliceCount - 1].a), 1350000);

    const tLevelLoad seventh = loadLevel((source / "level/level7.lua").string());
    ASSERT_TRUE(seventh.level);
    sim.start(seventh.level);
    bool seen = false;
    for (const auto& target : seventh.level->winConds) {
        tTargetReading reading = readTarget(*target, sim.farPast(*target));
        showReading(*target, sim.shownFarPast(*target), reading);
        if (reading.people == 899999) {
            seen = true;
            EXPECT_EQ(reading.shown, 900000);
        }
    }
    EXPECT_TRUE(seen);
}

}  // namespace
