// Every solution kept: distinct winning plans of a chapter kept with their routes, par, hint steps
// and code, the old won plan taken in as the first, listed in the selection and played back as
// the plan by a click; the chapter's record of time, edits and submits kept with the plan.
#include <filesystem>
#include <fstream>
#include "tests/support/GameFixture.h"
#include "game/Solutions.h"

namespace {

namespace fs = std::filesystem;

class SolutionsTest : public GameTest {
public:
    void SetUp() override {
        GameTest::SetUp();
        // The selection plays chapter 1 from this folder: the fixture chapter.
        const fs::path folder = scratch->base / "level";
        fs::create_directories(folder);
        fs::copy_file(fs::path(VELDRANE_SOURCE_DIR) / "tests/game/fixtures/chapter.lua", folder / "level1.lua");
        game->chapterFolder = folder.string();
        game->wallClock = [] { return std::string("2027-01-05T03:20Z"); };
    }
    // Into chapter 1 from the selection, its plan emptied, then `plan` drawn and submitted.
    void win(const std::vector<PlanAction>& plan) {
        game->levelSelector.currentLevel = 1;
        game->openChosenChapter();
        toNormal();
        game->clearPlan();
        for (const PlanAction& action : plan) ASSERT_TRUE(game->edit(action).done() || action.kind == PlanAction::TIME);
        ASSERT_TRUE(game->sim.targetsMet());
        game->submit();
        ASSERT_EQ(game->state, tGame::REVIEW);
        game->exitLevel();
    }
    const std::vector<tSolution>& listed() const { return game->levelSelector.solutions[1]; }
};

const PlanAction kBoth{.kind = PlanAction::CREATE, .from = 2, .toward = 1, .arrowType = tRouteType::BOTH};
const PlanAction kSummer{.kind = PlanAction::CREATE, .from = 2, .toward = 1, .arrowType = tRouteType::OUR};

TEST_F(SolutionsTest, TwoDifferentWinningPlansAreBothKeptAndListed) {
    win({kBoth});
    win({kSummer});
    // The first again, drawn another way (a route removed on the way): the same solution.
    win({kSummer, PlanAction{.kind = PlanAction::REMOVE, .route = 1}, kBoth});
    ASSERT_EQ(listed().size(), 2u);
    EXPECT_EQ(listed()[0].routes, 1);
    EXPECT_EQ(listed()[0].par, game->par());
    EXPECT_EQ(listed()[0].won, "2027-01-05T03:20Z");
    EXPECT_NE(listed()[0].key, listed()[1].key);
    EXPECT_NE(listed()[0].code, listed()[1].code);
    // As the files say, after a restart.
    game->levelSelector.loadKept(scratch->folders());
    ASSERT_EQ(listed().size(), 2u);
    EXPECT_EQ(listed()[1].code, game->levelSelector.solutions[1][1].code);
    // Both rows in the selection, the newest first.
    game->enterState(tGame::SELECTLEVEL);
    game->levelSelector.currentLevel = 1;  // chosen again: the submit moved the choice on
    rec->clear();
    game->draw(*rec);
    EXPECT_NE(rec->dump().find("2. 1 条路线 · 标准 1 · 提示 0 步 · 2027-01-05 03:20"), std::string::npos) << rec->dump();
    EXPECT_NE(rec->dump().find("1. 1 条路线 · 标准 1"), std::string::npos);

    // A click on the older one plays the chapter with it as the plan, one undo from the plan kept.
    const float rowY = 200.0f + 3.0f * 18.0f + 5.0f;  // the second row: the oldest of two
    in->setPointer(210.0f, rowY);
    in->click(MOUSE_LEFT);
    frame();
    ASSERT_EQ(game->state, tGame::INTRO);
    in->pressKey(KEY_ESCAPE);
    frame();
    ASSERT_EQ(game->state, tGame::BRIEFPANEL);
    ASSERT_EQ(game->sim.allRoutes().size(), 1u);
    EXPECT_EQ(game->sim.allRoutes().front()->arrowType, tRouteType::BOTH);
    EXPECT_TRUE(game->sim.targetsMet());
}

// A chapter won before solutions were kept: its won plan is the first solution, and stays so when
// a new one is kept.
TEST_F(SolutionsTest, TheOldWonPlanIsTheFirstSolution) {
    win({kBoth});
    fs::remove(scratch->root / solutionsFileName(1));
    fs::remove(scratch->xdg / "veldrane" / solutionsFileName(1));
    game->levelSelector.loadKept(scratch->folders());
    ASSERT_EQ(listed().size(), 1u);
    EXPECT_TRUE(listed()[0].fromWonFile());
    EXPECT_EQ(listed()[0].routes, 1);
    win({PlanAction{.kind = PlanAction::TIME, .time = 0.3f}, kBoth});
    ASSERT_EQ(listed().size(), 2u);
    EXPECT_FALSE(listed()[0].fromWonFile());
    EXPECT_EQ(listed()[0].won, "-");
    win({kBoth});
    EXPECT_EQ(listed().size(), 2u) << "the old won plan, won again, is no new solution";
}

TEST_F(SolutionsTest, TheChaptersRecordIsKeptWithThePlan) {
    game->levelSelector.currentLevel = 1;
    game->openChosenChapter();
    toNormal();
    for (int k = 0; k < 120; ++k) frame();
    ASSERT_TRUE(game->edit(kSummer).done());
    ASSERT_TRUE(game->edit(PlanAction{.kind = PlanAction::UNDO}).done());
    ASSERT_TRUE(game->edit(kBoth).done());
    game->submit();
    game->exitLevel();
    game->levelSelector.currentLevel = 1;
    const tPlanStore::tKept kept = tPlanStore::kept(scratch->folders(), 1);
    EXPECT_EQ(kept.record.edits, 2);  // undo is no edit
    EXPECT_EQ(kept.record.submits, 1);
    EXPECT_GE(kept.record.planningFrames, 120);
    rec->clear();
    game->draw(*rec);
    EXPECT_NE(rec->dump().find("规划 1 分钟 · 改动 2 次 · 提交 1 次 · 提示 0 步"), std::string::npos) << rec->dump();
}

}  // namespace
