// Plan codes: what a code carries comes back exactly, and a code that was changed, or made for
// another chapter, is refused as such.
#include <gtest/gtest.h>
#include <bit>
#include <cstdint>
#include "sim/PlanCode.h"

namespace {

constexpr uint64_t kPrint = 0x0123456789abcdefull;
using tOutcome = tPlanCodeResult::tOutcome;

// Twenty routes over eight cities, each drawn at its own time and closed further into the past,
// as a player dragging the cursor might: times off the hundredths, one that has no short decimal.
Plan twentyRoutes() {
    Plan plan;
    for (int k = 0; k < 20; ++k) {
        const float opens = 0.0375f * float(k) + (k == 7 ? 1e-7f : 0.0f);
        plan.actions.push_back({.kind = PlanAction::TIME, .time = opens});
        plan.actions.push_back({.kind = PlanAction::CREATE, .from = 1 + k % 8, .toward = 1 + (k + 3) % 8,
                                .arrowType = static_cast<tRouteType>(1 + k % 3)});
        plan.actions.push_back({.kind = PlanAction::TIME, .time = opens + 0.2f});
        plan.actions.push_back({.kind = PlanAction::CLOSE, .route = k + 1});
    }
    plan.actions.push_back({.kind = PlanAction::REMOVE, .route = 3});
    plan.actions.push_back({.kind = PlanAction::OPEN, .route = 20});
    return plan;
}

TEST(PlanCode, CarriesEveryActionExactlyAndStaysShort) {
    const Plan plan = twentyRoutes();
    const std::string code = planCode(plan, 19, kPrint);
    EXPECT_LT(code.size(), 400u) << code;
    EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_."), std::string::npos);
    const tPlanCodeResult read = readPlanCode("  " + code + "\n", 19, kPrint, 8);
    ASSERT_TRUE(read.ok()) << planCodeProblem(read, 19);
    ASSERT_EQ(read.plan.actions.size(), plan.actions.size());
    for (std::size_t i = 0; i < plan.actions.size(); ++i) {
        const PlanAction& a = plan.actions[i];
        const PlanAction& b = read.plan.actions[i];
        EXPECT_EQ(a.kind, b.kind) << i;
        EXPECT_EQ(std::bit_cast<uint32_t>(a.time), std::bit_cast<uint32_t>(b.time)) << i;
        EXPECT_EQ(a.from, b.from) << i;
        EXPECT_EQ(a.toward, b.toward) << i;
        if (a.kind == PlanAction::CREATE) {
            EXPECT_EQ(a.arrowType, b.arrowType) << i;
        }
        EXPECT_EQ(a.route, b.route) << i;
    }
}

// Any one character replaced by any other the code could hold is noticed: no changed code reads
// as another plan.
TEST(PlanCode, EveryOneCharacterChangeIsRefusedAsDamaged) {
    const std::string code = planCode(twentyRoutes(), 19, kPrint);
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.V";
    for (std::size_t at = 0; at < code.size(); ++at)
        for (char c : alphabet) {
            if (c == code[at]) continue;
            std::string changed = code;
            changed[at] = c;
            const tPlanCodeResult read = readPlanCode(changed, 19, kPrint, 8);
            ASSERT_EQ(read.outcome, tOutcome::DAMAGED) << changed;
        }
    for (std::size_t length = 0; length < code.size(); ++length)
        EXPECT_EQ(readPlanCode(code.substr(0, length), 19, kPrint, 8).outcome, tOutcome::DAMAGED) << length;
}

TEST(PlanCode, SaysWhichChapterACodeIsFor) {
    const std::string code = planCode(twentyRoutes(), 19, kPrint);
    struct Case {
        int chapter;
        uint64_t print;
        tOutcome outcome;
        const char* says;
    };
    const Case cases[] = {
        {19, kPrint, tOutcome::OK, ""},
        {0, kPrint, tOutcome::OK, ""},  // a chapter of no number, same rules
        {18, kPrint, tOutcome::OTHER_CHAPTER, "for chapter 19, not for chapter 18"},
        {18, kPrint + 1, tOutcome::OTHER_CHAPTER, "for chapter 19, not for chapter 18"},
        {19, kPrint + 1, tOutcome::CHANGED_CHAPTER, "made for chapter 19 as it was before"},
        {0, kPrint + 1, tOutcome::OTHER_CHAPTER, "for chapter 19, not for this chapter"},
    };
    for (const Case& c : cases) {
        const tPlanCodeResult read = readPlanCode(code, c.chapter, c.print, 8);
        EXPECT_EQ(read.outcome, c.outcome) << c.chapter;
        EXPECT_EQ(read.chapter, 19);
        EXPECT_NE(planCodeProblem(read, c.chapter).find(c.says), std::string::npos) << planCodeProblem(read, c.chapter);
    }
    // The version is under the check sum: a changed one is damage, not a later game's code.
    EXPECT_EQ(readPlanCode("V2" + code.substr(2), 19, kPrint, 8).outcome, tOutcome::DAMAGED);
    // Cities the chapter lacks, should a code's sum hold over them, are refused all the same.
    EXPECT_EQ(readPlanCode(code, 19, kPrint, 5).outcome, tOutcome::DAMAGED);
}

TEST(PlanCode, ChapterNumbersComeFromChapterFileNames) {
    const std::pair<const char*, int> cases[] = {{"level/level20.lua", 20}, {"level1.lua", 1}, {"/x/level07.lua", 0},
                                                 {"level/timing.lua", 0}, {"level/level.lua", 0}, {"level3.lua.bak", 0}};
    for (const auto& [path, number] : cases) EXPECT_EQ(chapterNumberOfPath(path), number) << path;
}

}  // namespace
