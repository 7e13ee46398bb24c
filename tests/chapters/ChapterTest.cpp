// Every chapter lints clean, is won by a reference plan that a person can find by hand, is not won
// by doing nothing, and the last five cannot be won with a single route.
#include <gtest/gtest.h>
#include <regex>
#include "LabRun.h"

namespace {

constexpr int kChapters = 20;
constexpr int kFirstTwoRouteChapter = 16;

std::string chapterPath(int n) { return "level/level" + std::to_string(n) + ".lua"; }

class Chapter : public testing::TestWithParam<int> {};

TEST_P(Chapter, PassesTheLint) {
    const LabRun run = runLab("check " + chapterPath(GetParam()));
    EXPECT_EQ(run.status, 0) << run.output << run.errors;
    EXPECT_EQ(run.output, "");
}

// Every time of the plan can move 10 pixels of the time bar and every target holds by 3%.
TEST_P(Chapter, ReferencePlanWinsWithRoomToSpare) {
    const int n = GetParam();
    const LabRun run = runLab("margin " + chapterPath(n) + " level/solutions/level" + std::to_string(n) + ".plan");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    std::smatch window, slack;
    ASSERT_TRUE(std::regex_search(run.output, slack, std::regex(R"(tightest slack: ([0-9.]+)%)"))) << run.output;
    EXPECT_GE(std::stod(slack[1]), 3.0) << run.output;
    if (std::regex_search(run.output, window, std::regex(R"(narrowest window: ([0-9.]+) px)")))
        EXPECT_GE(std::stod(window[1]), 10.0) << run.output;
    else
        EXPECT_NE(run.output.find("narrowest window: none"), std::string::npos) << run.output;
}

TEST_P(Chapter, EmptyPlanDoesNotWin) {
    const int n = GetParam();
    const LabRun idle = runLab("sim " + chapterPath(n));
    ASSERT_EQ(idle.status, 0) << idle.errors;
    EXPECT_NE(idle.output.find("\"win\": 0,"), std::string::npos);
}

std::string chapterName(const testing::TestParamInfo<int>& info) { return "Chapter" + std::to_string(info.param); }

INSTANTIATE_TEST_SUITE_P(AllChapters, Chapter, testing::Range(1, kChapters + 1), chapterName);

class LateChapter : public testing::TestWithParam<int> {};

TEST_P(LateChapter, NeedsMoreThanOneRoute) {
    const LabRun run = runLab("oneroute " + chapterPath(GetParam()));
    EXPECT_EQ(run.status, 1) << run.output << run.errors;
    EXPECT_NE(run.errors.find("no single route wins"), std::string::npos) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(LastFive, LateChapter, testing::Range(kFirstTwoRouteChapter, kChapters + 1), chapterName);

// Its conversations are shown in the second speaker's box only, so a first-speaker line would go unseen.
TEST(LastChapter, OnlyTheSecondSpeakerTalks) {
    const std::string text = readText(sourcePath(chapterPath(kChapters)));
    ASSERT_FALSE(text.empty());
    EXPECT_FALSE(std::regex_search(text, std::regex(R"(\{\s*1\s*,\s*")")));
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(\{\s*2\s*,\s*")")));
}

}  // namespace
