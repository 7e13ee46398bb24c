// The plan search and the one-route enumeration: what they print wins when played back, the search is
// repeatable, and both say so when they find nothing.
#include <gtest/gtest.h>
#include "LabRun.h"

namespace {

const std::string kClean = "tests/chapters/fixtures/clean.lua";

// Adds a target in 丙城 that only 甲城's other people can meet, so no single route wins.
std::string twoRouteChapter() {
    return writeScratch("two-routes.lua", edited(readText(sourcePath(kClean)),
        {{"amt = 0.8},\n", "amt = 0.8},\n\t{city = 3, people = 2, cond = \"gt\", amt = 0.4},\n"}}));
}

std::string planLines(const std::string& output) {
    std::string lines;
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string::npos) end = output.size();
        if (output[start] != '#') lines += output.substr(start, end - start) + "\n";
        start = end + 1;
    }
    return lines;
}

int countOf(const std::string& text, const std::string& word) {
    int n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
}

TEST(Solve, PrintedPlanWinsWhenPlayedBack) {
    const std::string chapter = twoRouteChapter();
    const LabRun found = runLab("solve '" + chapter + "' --budget 20");
    ASSERT_EQ(found.status, 0) << found.errors;
    EXPECT_EQ(countOf(found.output, "create "), 2) << found.output;
    const LabRun played = runLab("sim '" + chapter + "' '" + writeScratch("found.plan", found.output) + "'");
    ASSERT_EQ(played.status, 0) << played.errors;
    EXPECT_NE(played.output.find("\"win\": 1,"), std::string::npos);
}

TEST(Solve, SameSeedSamePlan) {
    const LabRun first = runLab("solve " + kClean + " --seed 7");
    const LabRun second = runLab("solve " + kClean + " --seed 7");
    ASSERT_EQ(first.status, 0);
    EXPECT_FALSE(planLines(first.output).empty());
    EXPECT_EQ(planLines(first.output), planLines(second.output));
}

TEST(Solve, RouteLimitIsHonoured) {
    const LabRun run = runLab("solve '" + twoRouteChapter() + "' --max-routes 1 --budget 1");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "");
    EXPECT_NE(run.errors.find("no winning plan with at most 1 routes"), std::string::npos) << run.errors;
}

TEST(Solve, GivesUpOnAnImpossibleTarget) {
    // More of our people than the whole chapter holds.
    const std::string chapter = writeScratch("impossible.lua", edited(readText(sourcePath(kClean)), {{"amt = 0.8", "amt = 5"}}));
    const LabRun run = runLab("solve '" + chapter + "' --budget 0.5");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("no winning plan"), std::string::npos);
}

// Only routes between 乙城 and 丙城 can meet both targets, and none of them wins alone.
TEST(OneRoute, TriesEveryIntervalOfTheRoutesThatCouldWin) {
    const LabRun run = runLab("oneroute '" + twoRouteChapter() + "'");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "");
    // 2 ordered pairs, 3 route types, 200 * 201 / 2 intervals on every second tick.
    EXPECT_NE(run.errors.find("2 of 6 ordered city pairs"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("120600 plans tried"), std::string::npos) << run.errors;
}

// Its targets want the route closed, so the plan printed has to carry the closing time as well.
TEST(OneRoute, PrintsAWinningRouteAsAPlan) {
    const std::string chapter = "tests/chapters/fixtures/timing.lua";
    const LabRun found = runLab("oneroute " + chapter);
    ASSERT_EQ(found.status, 0) << found.errors;
    EXPECT_EQ(countOf(found.output, "create "), 1) << found.output;
    EXPECT_EQ(countOf(found.output, "close "), 1) << found.output;
    const LabRun played = runLab("sim " + chapter + " '" + writeScratch("one.plan", found.output) + "'");
    ASSERT_EQ(played.status, 0) << played.errors;
    EXPECT_NE(played.output.find("\"win\": 1,"), std::string::npos);
}

TEST(Solve, RefusesBadArguments) {
    for (const char* arguments : {"solve", "solve " "tests/chapters/fixtures/clean.lua --budget soon",
                                  "solve tests/chapters/fixtures/clean.lua --max-routes -1",
                                  "solve tests/chapters/fixtures/no-such-chapter.lua", "oneroute",
                                  "oneroute tests/chapters/fixtures/no-such-chapter.lua"})
        EXPECT_EQ(runLab(arguments).status, 2) << arguments;
}

}  // namespace
