// Forgiving play: conversations that never skip a line and can be read again, routes that say why
// they do nothing, ghosts that reopen, locked chapters that say why, and no quick click lost.
#include <functional>
#include "tests/support/GameFixture.h"

namespace {

// Drives the running game through scripted input, one frame at a time, and checks what the player
// is shown after each press. Most tests build a small two-city chapter, bring it to the screen
// they need, queue an input, run a frame and then read the state, the hint line or the
// simulation's routes. Input takes effect only when a frame runs, so each press is followed by one
// before anything is checked. The stepped tests carry state from one table row to the next, so the
// order of rows is part of the test.
class ForgivenessTest : public GameTest {
public:
    // Frames until both boxes have shown their whole line.
    void untilIdle() {
        // The cap of 500 frames ends the wait even if a box never finishes, so the caller's own
        // checks fail instead of the run hanging.
        for (int i = 0; i < 500 && !(game->conversation.dialogVesk.isIdle() && game->conversation.dialogMoru.isIdle()); ++i) frame();
    }
};

TEST_F(ForgivenessTest, APressWhileALineTypesShowsItWholeAndNeverSkipsIt) {
    ChapterData data = twoCities();
    data.intro = {{1, u"一二三四五六七八九十"}, {2, u"第二句话"}, {1, u"第三句"}};
    startChapter(data);
    struct Step {
        const char* what;
        std::function<void(tScriptedInput&)> press;
        const char16_t* text;  // the line on show afterwards
        bool whole;
    };
    // Each row starts from the line the row before it left on show: a press on a line still typing
    // completes it, and a press on a whole line starts the next, which is not yet whole one frame
    // later.
    const Step steps[] = {
        {"a click while typing", [](tScriptedInput& in) { in.click(MOUSE_LEFT); }, u"一二三四五六七八九十", true},
        {"a click on the whole line", [](tScriptedInput& in) { in.click(MOUSE_LEFT); }, u"第二句话", false},
        {"Space while typing", [](tScriptedInput& in) { in.pressKey(KEY_SPACE); }, u"第二句话", true},
        {"Enter on the whole line", [](tScriptedInput& in) { in.pressKey(KEY_ENTER); }, u"第三句", false},
    };
    // The ten-character line must have begun but not finished here; were it whole, the first click
    // would move on to 第二句话 and fail the first row.
    frames(3);
    for (const auto& s : steps) {
        s.press(*in);
        frame();
        // Only the speaker's box holds text, so an empty one means the other is speaking.
        const tDialogBox& box = game->conversation.dialogVesk.Text.empty() ? game->conversation.dialogMoru : game->conversation.dialogVesk;
        EXPECT_EQ(toUtf8(box.Text), toUtf8(s.text)) << s.what;
        EXPECT_EQ(box.isIdle(), s.whole) << s.what;
    }
    EXPECT_EQ(game->state, tGame::INTRO);
}

TEST_F(ForgivenessTest, TabAndTheWheelStepBackThroughTheLinesShown) {
    ChapterData data = twoCities();
    data.intro = {{1, u"甲"}, {2, u"乙"}, {1, u"丙"}, {2, u"丁"}};
    startChapter(data);
    // Two clicks go from 甲 through 乙 to 丙. Each waits for a whole line, because a click on a
    // typing one would only complete it.
    for (int i = 0; i < 2; ++i) {
        untilIdle();
        in->click(MOUSE_LEFT);
        frame();
    }
    untilIdle();
    ASSERT_EQ(game->conversation.dialogVesk.Text, u"丙");
    struct Step {
        const char* what;
        std::function<void(ForgivenessTest&)> act;
        const char16_t *vesk, *moru;
        bool rereading;
    };
    // From 丙 the rows go back to 乙, then 甲, stay at 甲, return to 乙, then reach 丙 again, where
    // rereading ends; only the click after that brings the unseen 丁.
    const Step steps[] = {
        {"Tab", [](ForgivenessTest& t) { t.in->pressKey(KEY_TAB); }, u"", u"乙", true},
        {"wheel up", [](ForgivenessTest& t) { t.in->turnWheel(1); }, u"甲", u"", true},
        {"Tab at the first line", [](ForgivenessTest& t) { t.in->pressKey(KEY_TAB); }, u"甲", u"", true},
        {"wheel down", [](ForgivenessTest& t) { t.in->turnWheel(-1); }, u"", u"乙", true},
        {"a click goes forward", [](ForgivenessTest& t) { t.in->click(MOUSE_LEFT); }, u"丙", u"", false},
        {"back at the current line, a click moves on", [](ForgivenessTest& t) { t.in->click(MOUSE_LEFT); }, u"",
         u"丁", false},
    };
    for (const auto& s : steps) {
        s.act(*this);
        frame();
        EXPECT_EQ(toUtf8(game->conversation.dialogVesk.Text), toUtf8(s.vesk)) << s.what;
        EXPECT_EQ(toUtf8(game->conversation.dialogMoru.Text), toUtf8(s.moru)) << s.what;
        EXPECT_EQ(game->conversation.rereadBack > 0, s.rereading) << s.what;
        EXPECT_EQ(game->hint.Text.find(u"回看中") != tText::npos, s.rereading) << s.what;
        if (s.rereading) {
            // A line read again is whole after a single frame; it isn't typed out a second time.
            EXPECT_TRUE(game->conversation.dialogVesk.isIdle() && game->conversation.dialogMoru.isIdle()) << s.what;
        }
    }
    EXPECT_NE(game->hint.Text.find(u"Tab"), tText::npos);  // the way back is named on the hint line
}

TEST_F(ForgivenessTest, ARouteStartedAtTheFarPastSaysItDoesNothingAndIsStillCreated) {
    startChapter(twoCities());
    toNormal();
    struct Case {
        float time;
        bool warned;
    };
    // 1.0 is the far past, the end of the time range, so a route opened there has no time left to
    // run; 0.5 leaves half the range and must bring no warning.
    for (const Case c : {Case{1.0f, true}, Case{0.5f, false}}) {
        setTime(*game, c.time);
        pointer(300, 100);
        in->press(MOUSE_LEFT);
        frame();
        ASSERT_EQ(game->state, tGame::DRAGGING);
        const bool warned = game->hint.Text.find(u"不起作用") != tText::npos;
        EXPECT_EQ(warned, c.warned) << c.time;
        if (warned) {
            EXPECT_NE(game->hint.Text.find(u"现在"), tText::npos);
        }
        pointer(500, 200);
        frame();
        EXPECT_EQ(game->hint.Text.find(u"不起作用") != tText::npos, c.warned) << "kept while dragging";
        in->release(MOUSE_LEFT);
        frame();
        EXPECT_EQ(game->state, tGame::NORMAL);
    }
    // One route from each pass, so the warning didn't block the first.
    EXPECT_EQ(game->sim.allRoutes().size(), 2u);  // the far-past route was made all the same
}

TEST_F(ForgivenessTest, RightClickOnAGhostReopensIt) {
    startChapter(twoCities());
    toNormal();
    createArrow(*game, game->level->cities[0], game->level->cities[1], tRouteType::BOTH);
    // Closed at 0.4 and viewed from 0.7, the route has already ended, so none is open and only its
    // ghost is left to click.
    setTime(*game, 0.4f);
    closeArrow(*game, game->sim.openRoutes().front());
    setTime(*game, 0.7f);
    ASSERT_TRUE(game->sim.openRoutes().empty());

    pointer(400, 180);  // off the ghost: nothing
    in->click(MOUSE_RIGHT);
    frame();
    EXPECT_TRUE(game->sim.openRoutes().empty());

    // Halfway between (300, 100) and (500, 200), the points the drag test above joins with a
    // route.
    pointer(400, 150);  // on it
    in->click(MOUSE_RIGHT);
    frame();
    ASSERT_EQ(game->sim.openRoutes().size(), 1u);
    // Reopening runs the route to the far past again, not just to the cursor at 0.7.
    EXPECT_GE(game->sim.endTime(*game->sim.openRoutes().front()), 1.0f);
}

TEST_F(ForgivenessTest, PressingALockedChapterSaysWhyOnTheHintLine) {
    game->enterState(tGame::SELECTLEVEL);
    game->levelSelector.passedLevel = 3;
    // Cells are 25 wide from x = 73, so chapter 7 starts at 73 + 25 * 6 = 223, and 5 more lands
    // inside it.
    pointer(73 + 25 * 6 + 5, 120);  // chapter 7
    in->click(MOUSE_LEFT);
    frame();
    EXPECT_EQ(game->levelSelector.currentLevel, 1);
    EXPECT_EQ(toUtf8(game->hint.Text), "第七章尚未解锁：先通过第三章");
    rec->clear();
    game->draw(*rec);
    EXPECT_TRUE(rec->contains("text 第七章尚未解锁：先通过第三章 15 455")) << rec->dump();
    frame();  // the notice stays while the pointer rests on the cell
    EXPECT_FALSE(game->hint.Text.empty());
    pointer(73 + 25 * 1 + 5, 120);  // an unlocked chapter: the notice goes
    frame();
    EXPECT_TRUE(game->hint.Text.empty());
}

TEST_F(ForgivenessTest, AClickBetweenFramesOnAButtonActs) {
    startChapter(twoCities());
    toNormal();
    pointer(115, 316);  // the 夏 route-type button
    // Press and release both come before the next frame, so the button is already up when the game
    // looks; the click must still count.
    in->click(MOUSE_LEFT);
    frame();
    EXPECT_EQ(game->planning.currentArrowType, tRouteType::OUR);
}

}  // namespace
