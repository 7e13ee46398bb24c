// How robust a plan is: each time's window on the time bar, each target's slack, and the authors' check of both.
#include <gtest/gtest.h>
#include <filesystem>
#include "LabRun.h"

namespace {

const std::string kTiming = "tests/chapters/fixtures/timing.lua";
const std::string kTimingPlan = "tests/chapters/fixtures/solutions/timing.plan";

// A route is open from the step after its opening pixel halved (rounded up) to its closing pixel halved
// (rounded up), and moves 10,000 people a step; the targets want 31 to 50 steps, from 40 steps planned.
TEST(Margin, WindowsAreWhereThePlanStillWins) {
    const LabRun run = runLab("margin " + kTiming + " " + kTimingPlan);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.output.find("line 2: time 0.1 at 40, wins from 19 to 58: window 39 px"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("line 4: time 0.3 at 120, wins from 101 to 140: window 39 px"), std::string::npos) << run.output;
    // 40 steps of 0.01 added up in floats fall a hair short of 0.4, which one city counts as 399,999.
    EXPECT_NE(run.output.find("1. 甲城的夏族人口应超过 305,000: 399,999, slack 94,999 (31.1%)"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("tightest slack: 20.8% (target 2)"), std::string::npos) << run.output;
}

TEST(Margin, LosingPlanShowsTheMissesAndExitsOne) {
    const LabRun run = runLab("margin " + kTiming + " " + writeScratch("short.plan", "create 1 2 1\ntime 0.1\nclose 1 2\n"));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("does not win"), std::string::npos);
    EXPECT_NE(run.output.find("200,000, misses by 105,000"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("window"), std::string::npos);
}

TEST(Margin, RefusesWhatItCannotRun) {
    for (const std::string& arguments : {"margin " + kTiming, "margin " + kTiming + " no-such.plan",
                                         "margin no-such.lua " + kTimingPlan,
                                         "margin " + kTiming + " " + writeScratch("bad.plan", "create 1 3 1\n"),
                                         "margin " + kTiming + " " + writeScratch("noroute.plan", "close 1 2\n")})
        EXPECT_EQ(runLab(arguments).status, 2) << arguments;
}

struct AuthorsCase {
    const char* name;
    const char* lower;  // the lower target's threshold, in millions
    const char* upper;  // the upper one's
    const char* expected;  // part of the problem line; empty when the reference plan is robust enough
};

// With 40 steps planned: 29 to 50 steps give 19-px windows and 2.4% slack; exactly 40 steps gives 1 px.
const AuthorsCase kAuthorsCases[] = {
    {"Robust", "0.305", "0.505", ""},
    {"TargetByAHair", "0.305", "0.41", "target 2 holds by only 2.4% (keep 3%)"},
    {"TimeOnASliver", "0.395", "0.405", "reference plan line 2: its time can move over only 1 px (keep 10)"},
    {"PlanLoses", "0.305", "0.35", "does not win"},
};

void PrintTo(const AuthorsCase& c, std::ostream* out) { *out << c.name; }

class ReferencePlan : public testing::TestWithParam<AuthorsCase> {};

TEST_P(ReferencePlan, CheckReportsWhatAPersonCouldNotFind) {
    const AuthorsCase& c = GetParam();
    const std::string chapter = writeScratch(std::string(c.name) + ".lua",
        edited(readText(sourcePath(kTiming)), {{"0.305", c.lower}, {"0.505", c.upper}}));
    writeScratch("solutions/" + std::string(c.name) + ".plan", readText(sourcePath(kTimingPlan)));
    const LabRun run = runLab("check '" + chapter + "' --margin");
    if (*c.expected == '\0') {
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output, "");
        EXPECT_NE(run.errors.find("narrowest window 39 px, tightest slack 20.8%"), std::string::npos) << run.errors;
    } else {
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ReferencePlan, testing::ValuesIn(kAuthorsCases),
                         [](const testing::TestParamInfo<AuthorsCase>& info) { return std::string(info.param.name); });

TEST(ReferencePlan, MissingPlanIsAProblem) {
    const std::string chapter = writeScratch("unplanned.lua", readText(sourcePath(kTiming)));
    const LabRun run = runLab("check '" + chapter + "' --margin");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("cannot read plan"), std::string::npos) << run.output;
}

}  // namespace
