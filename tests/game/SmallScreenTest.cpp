// A small wide screen plays in the small layout, one held upright only asks to be turned, and old
// recordings keep the desktop's layout whatever their frames say.
#include "tests/support/GameFixture.h"

namespace {

TEST_F(GameTest, TheSmallLayoutPutsTheControlsInItsColumnWithLargerTargets) {
    startChapter(twoCities());
    in->useScreen(tScreenShape::SMALL);
    toNormal();
    EXPECT_EQ(game->view(), layout::kSmall.planning);
    const tButton& undo = *game->planning.buttonUndo;
    EXPECT_EQ(undo.x, layout::kSmall.undo.x);
    EXPECT_EQ(undo.w, 96);  // the 64x22 image at one and a half times
    EXPECT_EQ(undo.h, 33);
    rec->clear();
    draw();
    EXPECT_TRUE(rec->inOrder({"transform 0 1.5 1.5", "image gfx/undo.png 626 133"})) << rec->dump();
    // The plan strip is folded away: nothing of it is hit.
    EXPECT_FALSE(game->planning.strip.isIn(layout::kPlanStrip.x + 5, layout::kPlanStrip.y + 5));

    // A press on the Out people's button where the small layout has it chooses that people.
    pointer(float(layout::kSmall.other.x + 24), float(layout::kSmall.other.y + 24));
    in->click(MOUSE_LEFT);
    frames(2);
    EXPECT_EQ(game->planning.currentArrowType, tRouteType::OTHER);
}

TEST_F(GameTest, TheKeysFocusOnTheTimeBarWhereTheSmallLayoutHasIt) {
    startChapter(twoCities());
    in->useScreen(tScreenShape::SMALL);
    toNormal();
    // Tab walks the buttons and the time bar; the bar's focus frame stands 3 pixels round it.
    const layout::tRect& bar = layout::kSmall.timebar;
    const std::string top = "line " + std::to_string(bar.x - 3) + " " + std::to_string(bar.y - 3) + " " +
                            std::to_string(bar.x + bar.w + 3) + " " + std::to_string(bar.y - 3);
    bool framed = false;
    for (int k = 0; k < 12 && !framed; ++k) {
        in->pressKey(KEY_TAB);
        frame();
        rec->clear();
        draw();
        framed = rec->contains(top);
    }
    EXPECT_TRUE(framed) << "no focus frame round the small layout's time bar";
}

TEST_F(GameTest, ACityIsHitFartherFromItsCentreOnASmallScreen) {
    struct tCase {
        tScreenShape screen;
        int dx;
        bool hit;
    };
    // 甲城 stands at (300, 100): its drawn square reaches 10 pixels, the small layout's target 17.
    const tCase cases[] = {
        {tScreenShape::DESKTOP, 9, true},
        {tScreenShape::DESKTOP, 12, false},
        {tScreenShape::SMALL, 12, true},
        {tScreenShape::SMALL, 16, true},
        {tScreenShape::SMALL, 17, false},
    };
    startChapter(twoCities());
    toNormal();
    for (const tCase& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.screen)) + " +" + std::to_string(c.dx));
        in->useScreen(c.screen);
        pointer(float(300 + c.dx), 100.0f);
        frames(2);
        EXPECT_EQ(game->planning.selectedCity != nullptr, c.hit);
    }
}

TEST_F(GameTest, HeldUprightTheGameTakesNoPressAndAsksToBeTurned) {
    startChapter(twoCities());
    toNormal();
    in->useScreen(tScreenShape::UPRIGHT);
    frame();
    EXPECT_EQ(game->view(), kUprightSpace);
    // Escape would open the brief panel.
    pressEscape();
    EXPECT_EQ(game->state, tGame::NORMAL);
    rec->clear();
    draw();
    EXPECT_EQ(rec->withPrefix("text 请把手机横过来玩 ").size(), 1u) << rec->dump();
    EXPECT_FALSE(rec->contains("image gfx/undo.png 468 340")) << "the planning screen drawn under the request";
    // Turned sideways, the same press acts.
    in->useScreen(tScreenShape::SMALL);
    pressEscape();
    EXPECT_EQ(game->state, tGame::BRIEFPANEL);
}

TEST_F(GameTest, ARecordingFromBeforeShapesReplaysOnTheDesktopLayout) {
    game->inputVersion = kFirstShapeInput - 1;
    startChapter(twoCities());
    in->useScreen(tScreenShape::UPRIGHT);
    toNormal();
    EXPECT_EQ(game->view(), tView{});
    EXPECT_EQ(game->planning.buttonUndo->x, layout::kUndoButton.x);
}

}  // namespace
