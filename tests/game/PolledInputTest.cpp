// The polled model over frame records: presses kept until taken, held buttons, the two discards.
#include <gtest/gtest.h>
#include "game/tPolledInput.h"

namespace {

// The held state and the press count are given apart, so a record can describe a tap that is
// already over (false, 1) or a button kept down with no new press (true, 0).
tFrameInput frame(bool leftDown, int leftPresses, std::vector<int> keys = {}) {
    tFrameInput f;
    f.leftDown = leftDown;
    f.leftPresses = leftPresses;
    f.keys = std::move(keys);
    return f;
}

// Both counts add up over frames and are emptied by the call that reads them: two frames with one
// press each give 2, then 0. The second record carries no keys, yet Escape from the first is still
// waiting.
TEST(PolledInputTest, PressesWaitUntilTakenAndEachIsReportedOnce) {
    tPolledInput in;
    in.feed(frame(false, 1, {KEY_ESCAPE}));
    in.feed(frame(false, 1));
    EXPECT_EQ(in.hit(MOUSE_LEFT), 2);
    EXPECT_EQ(in.hit(MOUSE_LEFT), 0);
    EXPECT_EQ(in.keyHit(KEY_ESCAPE), 1);
    EXPECT_EQ(in.keyHit(KEY_ESCAPE), 0);
}

TEST(PolledInputTest, TypedTextJoinsAcrossFramesUntilTakenAndAKeyDiscardDropsIt) {
    tPolledInput in;
    tFrameInput typed;
    typed.text = "北";
    in.feed(typed);
    typed.text = "港";
    in.feed(typed);
    EXPECT_TRUE(in.anyPending());
    EXPECT_EQ(in.takeText(), "北港");
    EXPECT_EQ(in.takeText(), "");
    in.feed(typed);
    in.flushKeys();
    EXPECT_EQ(in.takeText(), "");
}

TEST(PolledInputTest, ADiscardForgetsAButtonStillDownUntilItIsPressedAgain) {
    tPolledInput in;
    in.feed(frame(true, 1));
    EXPECT_TRUE(in.held(MOUSE_LEFT));
    // Drops the waiting press as well as the held state. From here a record that says the button
    // is down is not enough; it must also count a new press.
    in.flushMouse();
    EXPECT_FALSE(in.held(MOUSE_LEFT));
    EXPECT_EQ(in.hit(MOUSE_LEFT), 0);
    in.feed(frame(true, 0));  // still down, never released
    EXPECT_FALSE(in.held(MOUSE_LEFT));
    in.feed(frame(true, 1));  // released and pressed again between frames
    EXPECT_TRUE(in.held(MOUSE_LEFT));
    in.feed(frame(false, 0));
    EXPECT_FALSE(in.held(MOUSE_LEFT));

    in.feed(frame(false, 0, {KEY_SPACE}));
    in.flushKeys();
    EXPECT_EQ(in.keyHit(KEY_SPACE), 0);
    EXPECT_EQ(in.mouseFlushes, 1);
    EXPECT_EQ(in.keyFlushes, 1);
}

// Escape pressed with Shift answers a question for plain Escape, but Ctrl+Shift+Z does not answer
// one for Ctrl+Z. Repeats within one frame are counted, not merged.
TEST(PolledInputTest, PlainKeysCountWithAnyModifierAndCombinationsOnlyExactly) {
    struct Case {
        std::vector<int> pressed;
        int asked, expected;
    };
    const Case cases[] = {
        {{KEY_ESCAPE | KEY_SHIFT}, KEY_ESCAPE, 1},
        {{KEY_Z | KEY_CTRL}, KEY_Z | KEY_CTRL, 1},
        {{KEY_Z | KEY_CTRL | KEY_SHIFT}, KEY_Z | KEY_CTRL, 0},
        {{KEY_Z}, KEY_Z | KEY_CTRL, 0},
        {{KEY_Z | KEY_CTRL, KEY_Z | KEY_CTRL}, KEY_Z | KEY_CTRL, 2},
    };
    for (const Case& c : cases) {
        tPolledInput in;
        in.feed(frame(false, 0, c.pressed));
        EXPECT_EQ(in.keyHit(c.asked), c.expected) << c.asked;
    }
}

}  // namespace

namespace {

// However many presses a source reports, what waits to be taken stays a number a screen can add to
// others: two frames of the most an int holds do not overflow.
TEST(PolledInputTest, PendingCountsStayWithinBounds) {
    tPolledInput input;
    tFrameInput frame;
    frame.leftPresses = frame.rightPresses = 2147483647;
    frame.wheel = 2147483647;
    input.feed(frame);
    input.feed(frame);
    const int left = input.hit(MOUSE_LEFT), right = input.hit(MOUSE_RIGHT), wheel = input.wheel();
    EXPECT_GT(left, 0);
    EXPECT_LT(long(left) + long(right) + long(wheel), 2147483647L);
    frame.wheel = -2147483647;
    frame.leftPresses = frame.rightPresses = 0;
    input.feed(frame);
    input.feed(frame);
    EXPECT_LT(input.wheel(), 0);
}

}  // namespace
