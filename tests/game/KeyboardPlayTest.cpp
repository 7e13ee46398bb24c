// The planning screen played by keys alone: the focus moves from city to city and onto the
// buttons and the time bar, Enter on two cities draws a route, the route keys choose, close,
// remove and reopen it, and the submit key submits; no pointer event at all.
#include "tests/support/GameFixture.h"

namespace {

class KeyboardPlayTest : public GameTest {
public:
    void press(int key, int times = 1) {
        for (int k = 0; k < times; ++k) {
            in->pressKey(key);
            frame();
        }
    }
    const tCity* focusedCity() const {
        const auto& focus = game->planning.keyFocus;
        return focus && focus->kind == tPlanningScreen::tKeyFocus::CITY ? focus->city.get() : nullptr;
    }
};

// The fixture: 甲城 at (200, 150), 乙城 at (450, 150); a route from 乙城 toward 甲城 wins.
TEST_F(KeyboardPlayTest, AChapterIsWonWithKeysAlone) {
    startFixtureChapter();
    toNormal();
    press(KEY_RIGHT);  // the first arrow shows the focus, on the first city
    EXPECT_EQ(focusedCity(), game->level->city(1).get());
    press(KEY_RIGHT);
    EXPECT_EQ(focusedCity(), game->level->city(2).get());
    press(KEY_ENTER);  // the route's first city
    EXPECT_EQ(game->planning.keyStart, game->level->city(2));
    press(KEY_LEFT);
    press(KEY_ENTER);
    ASSERT_EQ(game->sim.allRoutes().size(), 1u);
    EXPECT_EQ(game->sim.allRoutes().front()->from, game->level->city(2));
    EXPECT_TRUE(game->sim.targetsMet());
    press('s');
    EXPECT_EQ(game->state, tGame::REVIEW);
}

TEST_F(KeyboardPlayTest, RouteKeysActOnTheRouteChosenAndTheBarStepsByTenths) {
    startFixtureChapter();
    toNormal();
    createArrow(*game, game->level->city(2), game->level->city(1), tRouteType::OUR);
    press(KEY_RIGHT);
    press('r');  // 甲城's one route
    ASSERT_EQ(game->planning.keyRoute, game->sim.allRoutes().front());
    // Down from the map to the buttons, then Tab to the time bar: ← → step it a tenth.
    for (int k = 0; k < 12 && !(game->planning.keyFocus && game->planning.keyFocus->kind == tPlanningScreen::tKeyFocus::TIMEBAR); ++k)
        press(KEY_TAB);
    ASSERT_EQ(game->planning.keyFocus->kind, tPlanningScreen::tKeyFocus::TIMEBAR);
    press(KEY_RIGHT, 3);
    EXPECT_FLOAT_EQ(game->sim.time(), 0.3f);
    press(KEY_RIGHT | KEY_SHIFT);
    EXPECT_FLOAT_EQ(game->sim.time(), 0.31f);
    press('c');  // closed at 0.31
    EXPECT_FLOAT_EQ(game->sim.endTime(*game->sim.allRoutes().front()), 0.31f);
    press('v');  // open again to the far past
    EXPECT_FLOAT_EQ(game->sim.endTime(*game->sim.allRoutes().front()), 1.0f);
    press('x');
    EXPECT_TRUE(game->sim.allRoutes().empty());
    EXPECT_EQ(game->planning.keyRoute, nullptr);
    // The pointer moved: the focus gives way to it.
    pointer(300, 300);
    frame();
    EXPECT_FALSE(game->planning.keyFocus);
    // A recording from before keyboard play: the arrows do nothing.
    game->inputVersion = kFirstKeyboardInput - 1;
    press(KEY_RIGHT);
    EXPECT_FALSE(game->planning.keyFocus);
}

// The same chapter with a gamepad's codes alone, as the platform hands them in (SdlInputTest holds
// the platform to them): the d-pad, A, X and Y, the shoulders.
TEST_F(KeyboardPlayTest, AChapterIsWonWithAGamepadAlone) {
    startFixtureChapter();
    toNormal();
    press(KEY_RIGHT, 2);
    press(KEY_ENTER);  // A
    press(KEY_LEFT);
    press(KEY_ENTER);
    ASSERT_EQ(game->sim.allRoutes().size(), 1u);
    press(KEY_PAD_X);
    EXPECT_TRUE(game->sim.allRoutes().empty());
    press(KEY_PAD_Y);
    EXPECT_EQ(game->sim.allRoutes().size(), 1u);
    press(KEY_PAD_RIGHT_SHOULDER, 2);
    EXPECT_FLOAT_EQ(game->sim.time(), 0.2f);
    press(KEY_PAD_LEFT_SHOULDER, 2);
    EXPECT_FLOAT_EQ(game->sim.time(), 0.0f);
    press(KEY_DOWN);  // from 甲城 down to the submit button, the nearest that way
    ASSERT_TRUE(game->planning.keyFocus);
    EXPECT_EQ(game->planning.keyFocus->button, game->planning.buttonSubmit);
    press(KEY_ENTER);
    EXPECT_EQ(game->state, tGame::REVIEW);
}

// In the selection the arrows (a pad's d-pad) choose any chapter open to the player, never a locked
// one, and ↓ ↑ go to the row of the player's chapters and back; Enter plays the one chosen. Under an
// older recording the arrows did nothing there.
TEST_F(KeyboardPlayTest, TheArrowsChooseAChapterInTheSelection) {
    game->levelSelector.passedLevel = 5;
    game->enterState(tGame::SELECTLEVEL);
    game->levelSelector.playerChapters.resize(6);  // as if six were in the chapters folder
    tLevelSelector& s = game->levelSelector;
    s.currentLevel = 1;
    press(KEY_RIGHT, 2);
    EXPECT_EQ(s.currentLevel, 3);
    press(KEY_RIGHT | KEY_FROM_PAD, 9);
    EXPECT_EQ(s.currentLevel, 5) << "a locked chapter was chosen";
    press(KEY_LEFT, 9);
    EXPECT_EQ(s.currentLevel, 1);
    press(KEY_DOWN);
    EXPECT_EQ(s.playerChosen, 0);
    press(KEY_RIGHT, 5);
    EXPECT_EQ(s.playerChosen, 5);
    EXPECT_LE(s.playerFirst, 5);
    EXPECT_GT(s.playerFirst + layout::kPlayerChapterCells, 5) << "the chosen cell is out of the row's view";
    press(KEY_RIGHT);
    EXPECT_EQ(s.playerChosen, 5);
    press(KEY_UP);
    EXPECT_EQ(s.playerChosen, -1);
    EXPECT_EQ(s.currentLevel, 1);

    game->inputVersion = kFirstWholePadInput - 1;
    press(KEY_RIGHT);
    EXPECT_EQ(s.currentLevel, 1);
}

// A pad chooses a route with RT and acts on it with its face buttons, as the hint line says in the
// pad's own glyphs: Ⓐ closes it at the cursor, Ⓨ reopens, Ⓧ removes; Ⓑ lets it go, and then the
// buttons are undo, redo and the menu again. The codes come with the pad's mark, as the platform
// hands them in.
TEST_F(KeyboardPlayTest, APadActsOnTheRouteItChoseAndSaysHow) {
    constexpr int kPad = KEY_FROM_PAD;
    startFixtureChapter();
    toNormal();
    createArrow(*game, game->level->city(2), game->level->city(1), tRouteType::OUR);
    const tArrowRef route = game->sim.allRoutes().front();
    press(KEY_RIGHT | kPad);
    press(KEY_PAD_RIGHT_TRIGGER | kPad);
    ASSERT_EQ(game->planning.keyRoute, route);
    const std::string said = "Ⓐ 关闭，Ⓧ 删除，Ⓨ 重新打开，RT 换下一条";
    for (int k = 0; k < 600 && toUtf8(game->hint.Text).find(said) == std::string::npos; ++k) frame();  // the edit's note first
    EXPECT_NE(toUtf8(game->hint.Text).find(said), std::string::npos) << toUtf8(game->hint.Text);
    press(KEY_PAD_RIGHT_SHOULDER | kPad, 3);
    press(KEY_ENTER | kPad);
    EXPECT_FLOAT_EQ(game->sim.endTime(*route), 0.3f);
    EXPECT_EQ(game->planning.keyStart, nullptr) << "Ⓐ chose the city as well";
    press(KEY_PAD_Y | kPad);
    EXPECT_FLOAT_EQ(game->sim.endTime(*route), 1.0f);
    press(KEY_PAD_X | kPad);
    EXPECT_TRUE(game->sim.allRoutes().empty());
    press(KEY_PAD_X | kPad);  // no route chosen now: undo
    ASSERT_EQ(game->sim.allRoutes().size(), 1u);
    press(KEY_PAD_RIGHT_TRIGGER | kPad);
    ASSERT_TRUE(game->planning.keyRoute);
    press(KEY_ESCAPE | kPad);
    EXPECT_EQ(game->planning.keyRoute, nullptr);
    EXPECT_EQ(game->state, tGame::NORMAL);
    press(KEY_ESCAPE | kPad);
    EXPECT_EQ(game->state, tGame::BRIEFPANEL);

    // Recorded before: Ⓐ on a city with a route chosen chose the city, and closed nothing.
    game->inputVersion = kFirstWholePadInput - 1;
    press(KEY_ESCAPE | kPad);
    ASSERT_EQ(game->state, tGame::NORMAL);
    press(KEY_RIGHT | kPad);
    press('r');
    ASSERT_TRUE(game->planning.keyRoute);
    press(KEY_ENTER | kPad);
    EXPECT_FLOAT_EQ(game->sim.endTime(*game->planning.keyRoute), 1.0f);
    EXPECT_NE(game->planning.keyStart, nullptr);
}

}  // namespace

namespace {

// On a touch screen a tap on one city then another draws a route; a second tap on the first pins
// it; a two-finger tap undoes.
TEST_F(GameTest, TwoTapsDrawARouteAndTwoFingersUndo) {
    startFixtureChapter();
    toNormal();
    in->useTouch(true);
    auto tap = [&](float x, float y) {
        pointer(x, y);
        frame();
        in->press(MOUSE_LEFT);
        frame();
        in->release(MOUSE_LEFT);
        frame();
    };
    // A stroke from 乙城 says how a finger lets it go, and a second finger does.
    pointer(450, 150);
    frame();
    in->press(MOUSE_LEFT);
    frame();
    pointer(400, 150);
    frame();
    ASSERT_EQ(game->state, tGame::DRAGGING);
    EXPECT_EQ(toUtf8(game->hint.Text), "拖到另一个城市创建路线；再放一根手指取消");
    in->press(MOUSE_RIGHT);
    frame();
    EXPECT_EQ(game->state, tGame::NORMAL);
    in->release(MOUSE_RIGHT);
    in->release(MOUSE_LEFT);
    frame();
    ASSERT_TRUE(game->sim.allRoutes().empty());

    tap(450, 150);  // 乙城
    EXPECT_EQ(game->planning.tapStart, game->level->city(2));
    EXPECT_EQ(game->planning.pinnedCity, nullptr);
    tap(200, 150);  // 甲城
    ASSERT_EQ(game->sim.allRoutes().size(), 1u);
    EXPECT_EQ(game->sim.allRoutes().front()->from, game->level->city(2));
    tap(200, 150);
    tap(200, 150);  // the same city twice: pinned
    EXPECT_EQ(game->planning.pinnedCity, game->level->city(1));
    in->pressKey(KEY_TWO_FINGER_TAP);
    frame();
    EXPECT_TRUE(game->sim.allRoutes().empty());
    // The mouse's click on a city still pins it at once.
    in->useTouch(false);
    tap(450, 150);
    EXPECT_EQ(game->planning.pinnedCity, game->level->city(2));
}

}  // namespace

namespace {

// What a finger can reach that was keys only: the conversation's 跳过 and the brief panel's 提示.
TEST_F(GameTest, TheConversationAndTheHintHaveControlsToPress) {
    auto pressIn = [&](const layout::tRect& box) {
        pointer(float(box.x + 5), float(box.y + 5));
        frame();
        in->press(MOUSE_LEFT);
        frame();
        in->release(MOUSE_LEFT);
        frame();
    };
    startFixtureChapter();
    ASSERT_EQ(game->state, tGame::INTRO);
    pressIn(layout::kConversationSkipControl);
    ASSERT_EQ(game->state, tGame::BRIEFPANEL);
    const int before = game->plans.hintsUsed;
    pressIn(layout::kBriefHint);
    EXPECT_EQ(game->state, tGame::NORMAL);
    EXPECT_EQ(game->plans.hintsUsed, before + 1);

    // A recording from before them: a press there is a press anywhere, the next line.
    game->inputVersion = kFirstTouchInput - 1;
    startFixtureChapter();
    pressIn(layout::kConversationSkipControl);
    EXPECT_EQ(game->state, tGame::INTRO);
}

}  // namespace

namespace {

// A finger in a conversation acts when lifted: a tap shows the line whole, then the next; a swipe to
// the right reads the line before again, one to the left comes forward; a finger that lands and
// lies still does nothing yet. Under an older recording a finger's press acts at once, as it did.
TEST_F(GameTest, AFingerSwipesThroughTheConversation) {
    auto finger = [&](float x0, float x1, float y1) {
        pointer(x0, 250);
        frame();
        in->press(MOUSE_LEFT);
        frame();
        pointer((x0 + x1) / 2, (250 + y1) / 2);
        frame();
        pointer(x1, y1);
        frame();
        in->release(MOUSE_LEFT);
        frame();
    };
    auto shown = [&] {
        const tConversation& c = game->conversation;
        return toUtf8(c.dialogVesk.Text) + "|" + toUtf8(c.dialogMoru.Text);
    };
    game->settings.textSpeed = tSettings::tTextSpeed::SLOW;  // a line types over 12 frames
    in->useTouch(true);
    pointer(300, 250);
    frame();
    in->press(MOUSE_LEFT);
    frame();
    startFixtureChapter();  // opened under a finger, which is lifted in the conversation
    ASSERT_EQ(game->state, tGame::INTRO);
    frame();
    in->release(MOUSE_LEFT);
    frame();
    EXPECT_FALSE(game->conversation.dialogVesk.isIdle()) << "the finger that opened the conversation acted in it";
    in->press(MOUSE_LEFT);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_FALSE(game->conversation.dialogVesk.isIdle()) << "a finger lying still acted";
    in->release(MOUSE_LEFT);
    frame();
    EXPECT_TRUE(game->conversation.dialogVesk.isIdle()) << "lifted, the tap shows the line whole";
    finger(300, 300, 250);  // a tap: the next line
    finger(300, 300, 250);  // and whole
    ASSERT_EQ(shown(), "|第二句");
    struct Move {
        float from, to, toY;
        const char* then;
    };
    const Move moves[] = {
        {200, 300, 260, "第一句|"},  // to the right: back
        {200, 300, 260, "第一句|"},  // no line before the first
        {200, 300, 330, "|第二句"},  // more down than sideways: a tap, forward
        {200, 300, 260, "第一句|"},
        {300, 200, 240, "|第二句"},  // to the left: forward
        {300, 250, 250, "|"},        // too short: a tap, past the last line
    };
    for (const Move& m : moves) {
        finger(m.from, m.to, m.toY);
        EXPECT_EQ(shown(), m.then) << m.from << "->" << m.to;
    }
    EXPECT_EQ(game->state, tGame::BRIEFPANEL);

    // A pad reads back with LB (Ⓐ goes on), under its own words, in the opening conversation read
    // again from the map.
    startFixtureChapter();
    in->useTouch(false);
    toNormal();
    in->pressKey(KEY_PAD_LEFT_SHOULDER | KEY_FROM_PAD);  // not the conversation yet: the cursor's step
    frame();
    game->enterState(tGame::REREAD);
    frame();
    ASSERT_EQ(shown(), "|第二句");
    EXPECT_EQ(toUtf8(game->hint.Text), "回看对话：LB 往前，Ⓐ 往后；Ⓑ 回到地图");
    in->pressKey(KEY_PAD_LEFT_SHOULDER | KEY_FROM_PAD);
    frame();
    EXPECT_EQ(shown(), "第一句|");
    in->pressKey(KEY_ENTER | KEY_FROM_PAD);
    frame();
    EXPECT_EQ(shown(), "|第二句");

    game->inputVersion = kFirstSwipeInput - 1;
    startFixtureChapter();
    pointer(300, 250);
    frame();
    in->press(MOUSE_LEFT);
    frame();
    EXPECT_TRUE(game->conversation.dialogVesk.isIdle()) << "an older recording's finger acts when it lands";
}

}  // namespace

namespace {

// Prompts name the device used last: the note of an edit says how to take it back by the key bound
// to undo, a gamepad's X or a two-finger tap, and the conversation's hint line follows too.
TEST_F(GameTest, PromptsFollowTheDeviceUsedLast) {
    startFixtureChapter();
    ASSERT_EQ(game->state, tGame::INTRO);
    in->useTouch(true);
    pointer(300, 300);
    frame();
    EXPECT_EQ(toUtf8(game->hint.Text), "轻点继续，右滑回看；点“跳过”跳过");
    EXPECT_FALSE(game->pointerShown()) << "a finger needs no pointer";
    in->pressKey(KEY_SPACE | KEY_FROM_PAD);  // A on a pad: the line goes on
    frame();
    EXPECT_EQ(toUtf8(game->hint.Text), "Ⓐ 继续；Ⓑ 跳过");
    EXPECT_FALSE(game->pointerShown()) << "a pad shows its own focus";
    in->useTouch(false);
    pointer(310, 300);
    frame();
    EXPECT_TRUE(game->pointerShown()) << "the mouse moved";
    in->useTouch(false);
    toNormal();
    struct Case {
        int key;  // what the player touched last before the edit
        bool touch;
        const char* ending;
    };
    const Case cases[] = {
        {KEY_LEFT, false, "；Ctrl+Z 撤销"},
        {KEY_LEFT | KEY_FROM_PAD, false, "；Ⓧ 撤销"},
        {0, true, "；两指轻点撤销"},
    };
    for (const Case& c : cases) {
        in->useTouch(c.touch);
        if (c.key) in->pressKey(c.key);
        else pointer(10.0f + static_cast<float>(game->sim.allRoutes().size()), 10);
        frame();
        createArrow(*game, game->level->city(2), game->level->city(1), tRouteType::OUR);
        const std::string note = toUtf8(game->planning.editNote);
        EXPECT_NE(note.find(c.ending), std::string::npos) << note;
        undoEvent(*game);
    }
    // A key bound anew is the one named.
    game->settings.keys.bind(tAction::UNDO, 'u');
    in->useTouch(false);
    in->pressKey(KEY_LEFT);
    frame();
    createArrow(*game, game->level->city(2), game->level->city(1), tRouteType::OUR);
    EXPECT_NE(toUtf8(game->planning.editNote).find("；U 撤销"), std::string::npos) << toUtf8(game->planning.editNote);
}

}  // namespace
