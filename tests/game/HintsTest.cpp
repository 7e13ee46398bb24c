// Hints on demand: the steps a chapter offers, one per press of H, the ghost routes on the map,
// and the steps used and the routes against par kept in the player's files across a restart.
#include "tests/support/PaletteLines.h"
#include <filesystem>
#include "game/HintSteps.h"
#include "model/tLevelLoader.h"
#include "tests/support/GameFixture.h"

namespace {

namespace fs = std::filesystem;

class HintsTest : public GameTest {
public:
    // Chapter 5 as shipped, started as the selection would.
    void startChapterFive() {
        ensureLoader();
        const tLevelRef level = loadLevel((fs::path(VELDRANE_SOURCE_DIR) / "level/level5.lua").string()).level;
        ASSERT_TRUE(level);
        game->levelSelector.currentLevel = 5;
        game->startLevel(level);
        game->level->id = 5;
        toNormal();
    }
    void pressHint() {
        in->pressKey(KEY_H);
        frame();
    }
    int ghostArrows() {
        rec->clear();
        draw();
        int yellowArrows = 0;
        bool yellow = false;
        for (const std::string& line : rec->log) {
            if (line.starts_with("color ")) yellow = line == colorLine(kColors.hintGhost);
            if (yellow && line.starts_with("image gfx/arrow.png")) ++yellowArrows;
        }
        return yellowArrows;
    }
};

TEST(HintSteps, WrittenHintsComeFirstThenOneGhostThenAll) {
    tLevel level;
    EXPECT_EQ(hints::stepCount(level), 0);  // a chapter without hints offers none
    level.hints = {u"想法", u"先看"};
    level.hintRoutes = {{1, 2, 1, 0.0f, 1.0f}, {2, 3, 1, 0.0f, 0.5f}, {3, 1, 2, 0.2f, 1.0f}};
    EXPECT_EQ(hints::stepCount(level), 4);
    struct Case {
        int used;
        const char16_t* text;
        std::size_t ghosts;
    };
    const Case cases[] = {{0, u"", 0}, {1, u"想法", 0}, {2, u"先看", 0}, {3, u"", 1}, {4, u"", 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(hints::stepText(level, c.used), tText(c.text)) << c.used;
        EXPECT_EQ(hints::ghostsShown(level, c.used), c.ghosts) << c.used;
    }
    level.hintRoutes.resize(1);  // one route: one ghost step
    EXPECT_EQ(hints::stepCount(level), 3);
}

// Every step of chapter 5, asked for on the planning screen: the words over the map, then the ghost.
TEST_F(HintsTest, EveryStepOfChapterFiveShowsItsWordsThenItsGhosts) {
    startChapterFive();
    const int steps = hints::stepCount(*game->level);
    ASSERT_GE(steps, 3);
    EXPECT_EQ(ghostArrows(), 0);
    for (int step = 1; step <= steps; ++step) {
        pressHint();
        EXPECT_EQ(game->plans.hintsUsed, step);
        const tText& note = game->planning.hintNote;
        EXPECT_EQ(note.rfind(u"提示 " + fromUtf8(std::to_string(step)) + u"/", 0), 0u) << toUtf8(note);
        const tText words = hints::stepText(*game->level, step);
        if (!words.empty()) {
            EXPECT_NE(note.find(words), tText::npos) << toUtf8(note);
        }
        EXPECT_EQ(ghostArrows(), static_cast<int>(hints::ghostsShown(*game->level, step))) << step;
        EXPECT_TRUE(rec->contains("text 提示") || !rec->withPrefix("image glyph").empty());
    }
    EXPECT_GE(ghostArrows(), 1);
    pressHint();  // all asked for: the last step again, nothing more counted
    EXPECT_EQ(game->plans.hintsUsed, steps);
    // The ghosts are guidance only: nothing was drawn for the player.
    EXPECT_TRUE(game->sim.events().empty());
}

TEST_F(HintsTest, TheBriefPanelNamesTheKeyAndTheKeyTakesThePlayerToTheMap) {
    startChapterFive();
    game->showBrief(true);
    frame();
    EXPECT_EQ(toUtf8(game->hint.Text), "H 键：提示（已看 0/" + std::to_string(hints::stepCount(*game->level)) + "）");
    pressHint();
    EXPECT_EQ(game->state, tGame::NORMAL);
    EXPECT_EQ(game->plans.hintsUsed, 1);
    EXPECT_GT(game->planning.hintNoteFrames, 0);
}

// Steps used stay with the chapter's plan, through a retry and a restart; a win records its routes
// beside par, and the selection reads both back without loading the chapter.
TEST_F(HintsTest, StepsUsedAndRoutesAgainstParAreKeptAcrossARestart) {
    startFixtureChapter();  // one route wins; its hint route says so
    toNormal();
    ASSERT_EQ(game->par(), 1);
    pressHint();
    pressHint();
    const int used = game->plans.hintsUsed;
    ASSERT_GE(used, 2);
    game->clearPlan();
    game->reset();
    toNormal();
    EXPECT_EQ(game->plans.hintsUsed, used);  // a retry forgets the routes, not the help

    createArrow(*game, game->level->city(2), game->level->city(1), tRouteType::OUR);
    ASSERT_TRUE(game->sim.targetsMet());
    game->planning.selectedButton = game->planning.buttonSubmit;
    game->submit();
    ASSERT_EQ(game->state, tGame::REVIEW);
    rec->clear();
    draw();
    EXPECT_TRUE(rec->contains("text 1 条路线 · 标准 1 " + formatNumbers({615.0 - 12 * 11}) + " 455")) << rec->dump();

    tGame restarted(scope->assets, scope->music, scratch->folders());
    restarted.init();
    const tPlanStore::tKept kept = restarted.levelSelector.kept[1];
    EXPECT_EQ(kept.hintsUsed, used);
    EXPECT_EQ(kept.wonRoutes, 1);
    EXPECT_EQ(kept.par, 1);
    EXPECT_TRUE(kept.atPar());
    EXPECT_FALSE(restarted.levelSelector.kept[2].atPar());
    restarted.levelSelector.currentLevel = 1;
    rec->clear();
    restarted.levelSelector.draw(*rec);
    EXPECT_TRUE(rec->contains(colorLine(kColors.targetMet)));  // the mark of a chapter won at par
    EXPECT_FALSE(rec->withPrefix("text 通过：1 条路线 · 标准 1").empty()) << rec->dump();
}

}  // namespace
