// `veldrane-lab par`: the fewest routes it wins with, the proof that no fewer do, and a printed plan
// that wins when played back.
#include <gtest/gtest.h>
#include <regex>
#include "LabRun.h"

namespace {

const std::string kClean = "tests/chapters/fixtures/clean.lua";

bool wins(const std::string& chapter, const std::string& plan) {
    const LabRun played = runLab("sim '" + chapter + "' '" + writeScratch("par.plan", plan) + "'");
    return played.status == 0 && played.output.find("\"win\": 1,") != std::string::npos;
}

int creates(const std::string& plan) {
    int n = 0;
    for (size_t at = plan.find("create "); at != std::string::npos; at = plan.find("create ", at + 1)) ++n;
    return n;
}

struct ParCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> edits;
    const char* verdict;  // the first line's claim
    int routes;
};

// 乙城 needs our people from 甲城; the added target in 丙城 needs the other people from 甲城 too, and
// no route can carry both there while the first holds; an easy 乙城 is won by doing nothing.
const ParCase kCases[] = {
    {"OneRoute", {}, "par 1 route; proved: no plan of fewer routes wins", 1},
    {"TwoRoutes", {{"amt = 0.8},\n", "amt = 0.8},\n\t{city = 3, people = 2, cond = \"gt\", amt = 0.4},\n"}},
     "par 2 routes; proved: no plan of fewer routes wins", 2},
    {"NoRoute", {{"amt = 0.8", "amt = 0.05"}}, "par 0 routes; proved: no plan of fewer routes wins", 0},
};

void PrintTo(const ParCase& c, std::ostream* out) { *out << c.name; }

class Par : public testing::TestWithParam<ParCase> {};

TEST_P(Par, PrintsAProvedParWhosePlanWins) {
    const ParCase& c = GetParam();
    const std::string chapter = writeScratch(std::string(c.name) + ".lua", edited(readText(sourcePath(kClean)), c.edits));
    const LabRun run = runLab("par '" + chapter + "' --budget 20 --threads 2");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.output.find(c.verdict), std::string::npos) << run.output;
    EXPECT_EQ(creates(run.output), c.routes) << run.output;
    EXPECT_TRUE(wins(chapter, run.output)) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Par, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ParCase>& info) { return std::string(info.param.name); });

// A target beyond all the people there are: no plan wins, whatever its routes, and the lab says so
// without searching.
TEST(ParLimits, AnImpossibleChapterIsProvedToHaveNoPar) {
    const std::string chapter = writeScratch("impossible.lua", edited(readText(sourcePath(kClean)), {{"amt = 0.8", "amt = 5"}}));
    const LabRun run = runLab("par '" + chapter + "' --budget 0.2 --threads 2");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "");
    EXPECT_NE(run.errors.find("no plan of any number of routes wins"), std::string::npos) << run.errors;
}

TEST(ParLimits, RefusesThreadsThatAreNoNumber) {
    for (const char* threads : {"0", "two", "-1"})
        EXPECT_EQ(runLab(std::string("par tests/chapters/fixtures/clean.lua --threads ") + threads).status, 2) << threads;
}

TEST(ParLimits, RefusesBadArguments) {
    for (const char* arguments : {"par", "par tests/chapters/fixtures/clean.lua --proof-routes 1",
                                  "par tests/chapters/fixtures/clean.lua --budget soon",
                                  "par tests/chapters/fixtures/no-such-chapter.lua"})
        EXPECT_EQ(runLab(arguments).status, 2) << arguments;
}

}  // namespace
