// The options that change what a run does: the conversations' text speed, less motion (whole
// lines, the review's sweep over in a second), the review skipped by a press, and keys bound anew.
#include "tests/support/GameFixture.h"

namespace {

class RunSettingsTest : public GameTest {
public:
    // The fixture chapter planned to win and submitted: the review sweeps from the far past.
    void submitWinningPlan() {
        startFixtureChapter();
        toNormal();
        createArrow(*game, game->level->city(2), game->level->city(1), tRouteType::OUR);
        ASSERT_TRUE(game->sim.targetsMet());
        game->submit();
        ASSERT_EQ(game->state, tGame::REVIEW);
    }
    int framesToThePresent() {
        int n = 0;
        while (game->sim.time() > 0.0f && n < 1000) {
            frame();
            ++n;
        }
        return n;
    }
};

TEST_F(RunSettingsTest, TheConversationTypesAtTheChosenSpeedOrShowsWholeLines) {
    using tSpeed = tSettings::tTextSpeed;
    struct Case {
        tSpeed speed;
        bool reduceMotion;
        int frames;  // from the first line's first character to its second (0: they came together)
    };
    const Case cases[] = {
        {tSpeed::SLOW, false, 4}, {tSpeed::NORMAL, false, 2}, {tSpeed::FAST, false, 1},
        {tSpeed::WHOLE, false, 0}, {tSpeed::SLOW, true, 0},
    };
    for (const Case& c : cases) {
        game->settings.textSpeed = c.speed;
        game->settings.reduceMotion = c.reduceMotion;
        startChapter(twoCities());
        ASSERT_EQ(game->state, tGame::INTRO);
        for (int k = 0; k < 100 && game->conversation.dialogVesk.revealed < 1; ++k) frame();
        int n = 0;
        while (game->conversation.dialogVesk.revealed < 2 && n < 100) {
            frame();
            ++n;
        }
        EXPECT_EQ(n, c.frames) << static_cast<int>(c.speed) << " " << c.reduceMotion;
    }
}

TEST_F(RunSettingsTest, APressOrTheSkipControlEndsTheReviewAndLessMotionShortensIt) {
    submitWinningPlan();
    EXPECT_NEAR(framesToThePresent(), 500, 2);

    submitWinningPlan();
    frames(3);
    in->click(MOUSE_LEFT);
    frame();
    EXPECT_EQ(game->sim.time(), 0.0f);

    submitWinningPlan();
    frames(3);
    const layout::tRect& skip = layout::kReviewSkipControl;
    pointer(float(skip.x + 5), float(skip.y + 5));
    in->press(MOUSE_LEFT);
    frame();
    in->release(MOUSE_LEFT);
    EXPECT_EQ(game->sim.time(), 0.0f);

    game->settings.reduceMotion = true;
    submitWinningPlan();
    EXPECT_NEAR(framesToThePresent(), 60, 1);

    // A recording from before the skip replays its clicks as they were: ignored.
    game->settings.reduceMotion = false;
    game->inputVersion = kFirstReviewSkipInput - 1;
    submitWinningPlan();
    in->click(MOUSE_LEFT);
    frame();
    EXPECT_GT(game->sim.time(), 0.9f);
}

TEST_F(RunSettingsTest, AKeyBoundAnewActsAndItsOldKeyNoLonger) {
    game->settings.keys.bind(tAction::UNDO, 'u');
    startChapter(twoCities());
    toNormal();
    createArrow(*game, game->level->cities[0], game->level->cities[1], tRouteType::BOTH);
    ASSERT_TRUE(game->sim.canUndo());
    in->pressKey(KEY_Z | KEY_CTRL);
    frame();
    EXPECT_TRUE(game->sim.canUndo());
    in->pressKey('u');
    frame();
    EXPECT_FALSE(game->sim.canUndo());
}

}  // namespace
