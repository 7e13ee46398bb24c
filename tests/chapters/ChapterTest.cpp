// Every chapter lints clean, is won by its reference plan, is not won by doing nothing, and the
// last five cannot be won with a single route.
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

TEST_P(Chapter, ReferencePlanWinsAndTheEmptyPlanDoesNot) {
    const int n = GetParam();
    const LabRun won = runLab("sim " + chapterPath(n) + " level/solutions/level" + std::to_string(n) + ".plan");
    ASSERT_EQ(won.status, 0) << won.errors;
    EXPECT_NE(won.output.find("\"win\": 1,"), std::string::npos);
    const LabRun idle = runLab("sim " + chapterPath(n));
    ASSERT_EQ(idle.status, 0) << idle.errors;
    EXPECT_NE(idle.output.find("\"win\": 0,"), std::string::npos);
}

std::string chapterName(const testing::TestParamInfo<int>& info) { return "Chapter" + std::to_string(info.param); }

INSTANTIATE_TEST_SUITE_P(AllChapters, Chapter, testing::Range(1, kChapters + 1), chapterName);

class LateChapter : public testing::TestWithParam<int> {};

TEST_P(LateChapter, NeedsMoreThanOneRoute) {
    const LabRun run = runLab("solve " + chapterPath(GetParam()) + " --max-routes 1 --budget 4");
    EXPECT_EQ(run.status, 1) << "a single route wins:\n" << run.output;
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
