// The game's state machine driven frame by frame: every transition, then the edge cases around it.
#include "tests/support/PaletteLines.h"
#include <functional>
#include "tests/support/GameFixture.h"
#include "stream/Streams.h"

namespace {

// Points on the default chapter's screen.
constexpr float kCityA[] = {300, 100}, kCityB[] = {500, 200};
// Halfway between A (300, 100) and B (500, 200), so it lies exactly on the straight line of a
// route drawn between them. Moving either city means moving this point too.
constexpr float kRouteMiddle[] = {400, 150};
// Far from both cities and from the line between them. Dropping something here therefore means
// dropping it on nothing, which cancels a new route but removes one that was grabbed.
constexpr float kEmpty[] = {100, 50};
constexpr float kSys[] = {41, 316}, kOur[] = {115, 316}, kUndo[] = {500, 351}, kSubmit[] = {222, 351};
constexpr float kTimebar[] = {404, 395};
constexpr float kBegin[] = {350, 250}, kEnd[] = {350, 290};
constexpr float kSelectExit[] = {100, 250};
// These places are pressed in tests whether or not the button is shown, since a hidden retry must
// ignore a press where it would stand.
constexpr float kBriefContinue[] = {110, 266}, kBriefRetry[] = {240, 266}, kBriefExit[] = {370, 266};

// Only moves the pointer. The game takes no notice until a frame runs, so a caller who needs the
// hover updated must run one.
void at(GameTest& t, const float* p) { t.pointer(p[0], p[1]); }
// Move and press reach the game in the same frame, so these tests rely on the hover being worked
// out before the press is handled. The button stays down afterwards, and a test that needs it up
// has to release it.
void pressAt(GameTest& t, const float* p) {
    at(t, p);
    t.in->press(MOUSE_LEFT);
    t.frame();
}
// The release is seen in the frame in which the pointer arrives, so a drag ends at this point and
// not at the place where the pointer was before.
void releaseAt(GameTest& t, const float* p) {
    at(t, p);
    t.in->release(MOUSE_LEFT);
    t.frame();
}
void escape(GameTest& t) {
    t.in->pressKey(KEY_ESCAPE);
    t.frame();
}

// Planning with one route from A to B, pointer resting on it.
void withRoute(GameTest& t) {
    // The route is drawn with the mouse instead of being put into the simulation, so everything
    // built on this also depends on dragging working. The plan then holds exactly one event, the
    // creation, which later checks count from.
    t.startChapter(GameTest::twoCities());
    t.toNormal();
    pressAt(t, kCityA);
    releaseAt(t, kCityB);
    at(t, kRouteMiddle);
    // Without this frame the hover would still be that of B, where the button was released.
    t.frame();
    // A failed assertion leaves only this function, not the test that called it. The transition
    // test asks for fatal failures after arranging for this reason.
    ASSERT_EQ(t.game->sim.openRoutes().size(), 1u);
}

// Planning with an empty plan and the cursor at the present, time 0. The plan's event list is
// empty, so a cancelled gesture can be proved by finding it still empty.
void planning(GameTest& t) {
    t.startChapter(GameTest::twoCities());
    t.toNormal();
}

// One row of the transition table: arrange, act, compare the state, then check. A new transition
// needs only a new row, with no test body of its own.
struct Transition {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits only, as GoogleTest demands.
    const char* name;
    std::function<void(GameTest&)> arrange;  // brings the game to the starting state
    // Ends with the frame in which the new state must be reached, because the test runs none of
    // its own between this and the comparison.
    std::function<void(GameTest&)> act;      // the input of the transition, frames included
    int to;
    std::function<void(GameTest&)> check;    // side effects; may be empty
};

// Lets GoogleTest print a failing row by name. Without it the parameter would be shown as raw
// bytes.
std::ostream& operator<<(std::ostream& os, const Transition& t) { return os << t.name; }

// The fixture starts on the title, so a row that begins there has an empty arrange step. Each row
// gets a fresh fixture, and no row depends on the one before it.
const Transition kTransitions[] = {
    {"TitleBeginHeld", [](GameTest&) {}, [](GameTest& t) { pressAt(t, kBegin); }, tGame::SELECTLEVEL, {}},
    {"TitleEndHeld", [](GameTest&) {}, [](GameTest& t) { pressAt(t, kEnd); }, tGame::TERMINATE, {}},
    {"TitleHoverOnly", [](GameTest&) {}, [](GameTest& t) { at(t, kBegin); t.frame(); }, tGame::TITLEMENU,
     [](GameTest& t) { EXPECT_EQ(t.game->title.buttonBegin->mouseover, 1); }},
    {"TitleEscapeIgnored", [](GameTest&) {}, [](GameTest& t) { escape(t); }, tGame::TITLEMENU, {}},
    {"TitleEnterBegins", [](GameTest&) {},
     [](GameTest& t) {
         t.in->pressKey(KEY_ENTER);
         t.frame();
     },
     tGame::SELECTLEVEL, {}},
    // The browser's title has no 结束: where it would be, a press does nothing.
    {"TitleWithoutEndIgnoresItsPlace", [](GameTest& t) { t.game->title.offersEnd = false; },
     [](GameTest& t) { pressAt(t, kEnd); }, tGame::TITLEMENU,
     [](GameTest& t) { EXPECT_FALSE(t.game->title.buttonEnd->mouseover); }},
    {"TitleEscapesDoNotCarryIntoTheSelection", [](GameTest&) {},
     [](GameTest& t) {
         // Escape leads from the selection back to the title, so a press stored up from the title
         // would undo the transition. The extra frame after the release gives such a leftover its
         // chance to act.
         escape(t);
         escape(t);
         pressAt(t, kBegin);
         t.in->release(MOUSE_LEFT);
         t.frame();
     },
     tGame::SELECTLEVEL, {}},
    {"SelectionEscapeGoesBack", [](GameTest& t) { t.game->state = tGame::SELECTLEVEL; },
     [](GameTest& t) { escape(t); }, tGame::TITLEMENU, {}},
    {"SelectionExitHeld", [](GameTest& t) { t.game->state = tGame::SELECTLEVEL; },
     [](GameTest& t) { pressAt(t, kSelectExit); }, tGame::TITLEMENU, {}},
    {"IntroEscapeOpensBriefWithoutChoices", [](GameTest& t) { t.startChapter(GameTest::twoCities()); },
     [](GameTest& t) { escape(t); }, tGame::BRIEFPANEL,
     [](GameTest& t) {
         // Escape skips the whole conversation, so both boxes must be emptied and not left with
         // the line that was showing. On this first visit the panel offers nothing but continue,
         // because there is no plan yet to retry or leave.
         EXPECT_TRUE(t.game->conversation.dialogVesk.Text.empty());
         EXPECT_TRUE(t.game->conversation.dialogMoru.Text.empty());
         EXPECT_EQ(t.game->brief.buttonContinue->visible, 1);
         EXPECT_EQ(t.game->brief.buttonReset->visible, 0);
         EXPECT_EQ(t.game->brief.buttonExit->visible, 0);
     }},
    {"IntroPressWhenIdleShowsNextLine", [](GameTest& t) { t.startChapter(GameTest::twoCities()); },
     [](GameTest& t) {
         t.frames(10);  // "你好" is typed by now
         t.in->click(MOUSE_LEFT);
         t.frame();
     },
     tGame::INTRO,
     [](GameTest& t) {
         // The second line belongs to the other speaker, so it goes into the other box and the
         // first speaker's box is cleared.
         EXPECT_EQ(t.game->conversation.dialogMoru.Text, u"好");
         EXPECT_TRUE(t.game->conversation.dialogVesk.Text.empty());
     }},
    {"IntroSpaceAfterLastLineOpensBrief", [](GameTest& t) { t.startChapter(GameTest::twoCities()); },
     [](GameTest& t) {
         // The conversation has two lines. The first space brings up the second line, and the
         // second space finds none left and opens the brief. The ten frames before each let the
         // line finish typing, or the key would be dropped.
         for (int line = 0; line < 2; ++line) {
             t.frames(10);
             t.in->pressKey(KEY_SPACE);
             t.frame();
         }
     },
     tGame::BRIEFPANEL, [](GameTest& t) { EXPECT_EQ(t.game->brief.buttonExit->visible, 0); }},
    {"IntroClickWhileTypingDiscarded", [](GameTest& t) { t.startChapter(GameTest::twoCities()); },
     [](GameTest& t) {
         // A click and a key in one frame, both too early. If either were kept until the line was
         // typed, the ten frames after it would bring up the second line.
         t.in->click(MOUSE_LEFT);
         t.in->pressKey(KEY_ENTER);
         t.frame();
         t.frames(10);
     },
     tGame::INTRO,
     [](GameTest& t) {
         // The press was thrown away: still the first line, now fully shown.
         EXPECT_EQ(t.game->conversation.dialogVesk.Text, u"你好");
         // The text is complete from the moment a line is set, so it cannot tell whether typing
         // has finished. Only the idle flag shows that.
         EXPECT_TRUE(t.game->conversation.dialogVesk.isIdle());
     }},
    {"BriefContinueHeld",
     [](GameTest& t) {
         t.startChapter(GameTest::twoCities());
         escape(t);
     },
     [](GameTest& t) { pressAt(t, kBriefContinue); }, tGame::NORMAL, {}},
    {"BriefEscape",
     [](GameTest& t) {
         t.startChapter(GameTest::twoCities());
         escape(t);
     },
     [](GameTest& t) { escape(t); }, tGame::NORMAL, {}},
    {"BriefHiddenRetryDoesNothing",
     [](GameTest& t) {
         t.startChapter(GameTest::twoCities());
         escape(t);
     },
     [](GameTest& t) { pressAt(t, kBriefRetry); }, tGame::BRIEFPANEL, {}},
    {"BriefRetryAsksBeforeEmptyingAPlan",
     [](GameTest& t) {
         withRoute(t);
         escape(t);
     },
     [](GameTest& t) { pressAt(t, kBriefRetry); }, tGame::BRIEFPANEL,
     [](GameTest& t) {
         // The first press changes nothing but the hint, which asks for a second press. The
         // question is asked only when there is a plan to lose: with an empty plan one press is
         // enough.
         EXPECT_EQ(t.game->sim.openRoutes().size(), 1u);
         EXPECT_NE(t.game->hint.Text.find(u"再按一次"), tText::npos);
     }},
    {"BriefRetryPressedAgainEmptiesPlan",
     [](GameTest& t) {
         withRoute(t);
         escape(t);
         // The first of the two presses is made and released while arranging, so the act is the
         // confirming press alone.
         pressAt(t, kBriefRetry);
         releaseAt(t, kBriefRetry);
     },
     [](GameTest& t) { pressAt(t, kBriefRetry); }, tGame::INTRO,
     [](GameTest& t) {
         // The history must go as well as the routes. If events were left, undo could bring back
         // parts of the plan that was thrown away.
         EXPECT_TRUE(t.game->sim.events().empty());
         EXPECT_TRUE(t.game->sim.openRoutes().empty());
         EXPECT_EQ(t.game->planning.buttonUndo->active, 0);
     }},
    {"BriefExitLeavesChapter",
     [](GameTest& t) {
         planning(t);
         escape(t);
     },
     [](GameTest& t) { pressAt(t, kBriefExit); }, tGame::SELECTLEVEL,
     [](GameTest& t) { EXPECT_EQ(t.scope->music.current(), "music/0.ogg"); }},
    {"NormalEscapeOpensBriefWithChoices", planning, [](GameTest& t) { escape(t); }, tGame::BRIEFPANEL,
     [](GameTest& t) {
         EXPECT_EQ(t.game->brief.buttonReset->visible, 1);
         EXPECT_EQ(t.game->brief.buttonExit->visible, 1);
     }},
    {"NormalSysButton", planning, [](GameTest& t) { pressAt(t, kSys); }, tGame::BRIEFPANEL,
     [](GameTest& t) { EXPECT_EQ(t.game->brief.buttonExit->visible, 1); }},
    {"NormalHeldOverCityStartsDrag", planning, [](GameTest& t) { pressAt(t, kCityA); }, tGame::DRAGGING,
     [](GameTest& t) {
         // The drag remembers the city it began on. The release compares the city under the
         // pointer with it, and makes a route only if the two differ.
         EXPECT_EQ(t.game->planning.startCity, t.game->level->cities[0]);
         EXPECT_EQ(t.game->hint.Text, u"拖动到另一个城市创建路线；右键取消");
     }},
    {"NormalHeldOverRouteGrabsIt", withRoute, [](GameTest& t) { pressAt(t, kRouteMiddle); }, tGame::DRAGARROW,
     [](GameTest& t) {
         EXPECT_EQ(t.game->planning.selectedArrow, t.game->sim.openRoutes()[0]);
         // At the present a close leaves the route acting nowhere, and the hint says so.
         EXPECT_EQ(t.game->hint.Text, u"时间在“现在”：在路线内松开会让它不起作用；在路线外松开删除它；右键取消");
     }},
    {"NormalHeldInTimebar", planning, [](GameTest& t) { pressAt(t, kTimebar); }, tGame::DRAGTIMEBAR,
     [](GameTest& t) {
         EXPECT_EQ(t.game->hint.Text, u"拖动游标：“三格”是从现在往过去走了时间条十格中的三格；按住 Shift 不吸附，[ ] 微调");
         EXPECT_FLOAT_EQ(t.game->sim.time(), 0.0f);  // follows the pointer from the next frame on
     }},
    {"NormalSubmit", planning, [](GameTest& t) { pressAt(t, kSubmit); }, tGame::REVIEW,
     [](GameTest& t) {
         // The review starts at the far end of the past, time 1, and sweeps back to the present,
         // time 0. The delay is counted only after the sweep has arrived.
         EXPECT_FLOAT_EQ(t.game->sim.time(), 1.0f);
         EXPECT_EQ(t.game->planning.delayTime, 40);
         EXPECT_EQ(t.game->planning.buttonSubmit->visible, 0);
         // The next chapter is chosen and written to disk by the submit itself, before the review
         // has run, so quitting during the review loses no progress.
         EXPECT_EQ(t.game->levelSelector.currentLevel, 2);
         EXPECT_EQ(readInt32LE((t.scratch->root / "game.cfg").string()), 2);
     }},
    {"NormalTypeButtonActsOnce", planning,
     [](GameTest& t) {
         pressAt(t, kOur);
         // The press is used up by the button. Although the mouse button is still down, the game
         // no longer reports it as held, so a second frame cannot press again.
         t.frame();  // still physically down: must not act again
     },
     tGame::NORMAL,
     [](GameTest& t) {
         EXPECT_EQ(t.game->planning.currentArrowType, tRouteType::OUR);
         EXPECT_FALSE(t.game->input.held(MOUSE_LEFT));
     }},
    {"NormalUndo", withRoute, [](GameTest& t) { pressAt(t, kUndo); }, tGame::NORMAL,
     [](GameTest& t) {
         EXPECT_TRUE(t.game->sim.events().empty());
         EXPECT_TRUE(t.game->sim.openRoutes().empty());
     }},
    {"NormalRightPressOnClosedRouteReopens",
     [](GameTest& t) {
         withRoute(t);
         // The route is closed at 0.5 and looked at from 0.25, so the cursor is not at the moment
         // of the close. The pointer is then parked on empty ground, which leaves it to the act to
         // find the route.
         setTime(*t.game, 0.5f);
         closeArrow(*t.game, t.game->sim.openRoutes()[0]);
         setTime(*t.game, 0.25f);
         at(t, kEmpty);
         t.frame();
     },
     [](GameTest& t) {
         at(t, kRouteMiddle);
         t.in->click(MOUSE_RIGHT);
         t.frame();
     },
     tGame::NORMAL,
     [](GameTest& t) {
         // Stops before back() is called on an empty list, which would be undefined.
         ASSERT_FALSE(t.game->sim.events().empty());
         EXPECT_EQ(t.game->sim.events().back()->eventType, tEventType::REOPEN);
     }},
    {"DraggingRightHeldCancels",
     [](GameTest& t) {
         planning(t);
         pressAt(t, kCityA);
     },
     [](GameTest& t) {
         // B is where a left release would create a route, so an empty history proves that the
         // right button cancelled the drag and did not merely end it nowhere.
         at(t, kCityB);
         t.in->press(MOUSE_RIGHT);
         t.frame();
     },
     tGame::NORMAL, [](GameTest& t) { EXPECT_TRUE(t.game->sim.events().empty()); }},
    {"DraggingEscapeCancels",
     [](GameTest& t) {
         planning(t);
         pressAt(t, kCityA);
     },
     [](GameTest& t) {
         at(t, kCityB);
         escape(t);
         // The left button comes up over B after the cancel. The release must not finish a drag
         // that no longer exists.
         t.in->release(MOUSE_LEFT);
         t.frame();
     },
     tGame::NORMAL, [](GameTest& t) { EXPECT_TRUE(t.game->sim.events().empty()); }},
    {"DraggingReleasedOnOtherCityCreates",
     [](GameTest& t) {
         planning(t);
         // The type is chosen before the drag, since a new route takes whichever type is current.
         // The check on OUR would not notice a route that ignored the choice if the default were
         // left in place.
         pressAt(t, kOur);
         pressAt(t, kCityA);
     },
     [](GameTest& t) { releaseAt(t, kCityB); }, tGame::NORMAL,
     [](GameTest& t) {
         ASSERT_EQ(t.game->sim.openRoutes().size(), 1u);
         const auto& route = t.game->sim.openRoutes()[0];
         EXPECT_EQ(route->from, t.game->level->cities[0]);
         EXPECT_EQ(route->toward, t.game->level->cities[1]);
         EXPECT_EQ(route->arrowType, tRouteType::OUR);
         EXPECT_EQ(t.game->planning.buttonUndo->active, 1);
     }},
    {"DraggingReleasedOnStartCity",
     [](GameTest& t) {
         planning(t);
         pressAt(t, kCityA);
     },
     [](GameTest& t) { releaseAt(t, kCityA); }, tGame::NORMAL,
     [](GameTest& t) { EXPECT_TRUE(t.game->sim.events().empty()); }},
    {"DraggingReleasedOnEmptySpace",
     [](GameTest& t) {
         planning(t);
         pressAt(t, kCityA);
     },
     [](GameTest& t) { releaseAt(t, kEmpty); }, tGame::NORMAL,
     [](GameTest& t) { EXPECT_TRUE(t.game->sim.events().empty()); }},
    {"DragArrowRightHeldKeepsRoute",
     [](GameTest& t) {
         withRoute(t);
         pressAt(t, kRouteMiddle);
     },
     [](GameTest& t) {
         // Off the route, a left release would remove it. The one event left is the creation, so
         // the right button neither closed nor removed anything.
         at(t, kEmpty);
         t.in->press(MOUSE_RIGHT);
         t.frame();
     },
     tGame::NORMAL, [](GameTest& t) { EXPECT_EQ(t.game->sim.events().size(), 1u); }},
    {"DragArrowEscapeKeepsRoute",
     [](GameTest& t) {
         withRoute(t);
         pressAt(t, kRouteMiddle);
     },
     [](GameTest& t) {
         // The same place as for a removal, so Escape must win over where the pointer is.
         at(t, kEmpty);
         escape(t);
     },
     tGame::NORMAL, [](GameTest& t) { EXPECT_EQ(t.game->sim.events().size(), 1u); }},
    {"DragArrowReleasedOnRouteCloses",
     [](GameTest& t) {
         withRoute(t);
         // Moving the cursor off the present first gives the close a time of its own to be
         // checked, 0.5 instead of the creation's 0.
         setTime(*t.game, 0.5f);
         pressAt(t, kRouteMiddle);
     },
     [](GameTest& t) { releaseAt(t, std::array<float, 2>{405, 156}.data()); }, tGame::NORMAL,
     [](GameTest& t) {
         // The release at (405, 156) is 5 right and 6 down from the route's middle. Its distance
         // from the line is (200 * 6 - 100 * 5) / 223.6, about 3.1 pixels, which still counts as
         // on the route: a close and not a removal.
         ASSERT_EQ(t.game->sim.events().size(), 2u);
         EXPECT_EQ(t.game->sim.events().back()->eventType, tEventType::CLOSE);
         EXPECT_FLOAT_EQ(t.game->sim.events().back()->time, 0.5f);
         EXPECT_EQ(t.game->planning.selectedArrow, nullptr);
     }},
    {"DragArrowReleasedOffRouteRemoves",
     [](GameTest& t) {
         withRoute(t);
         pressAt(t, kRouteMiddle);
     },
     [](GameTest& t) { releaseAt(t, kEmpty); }, tGame::NORMAL,
     [](GameTest& t) {
         // A removal is added to the history while the route leaves both lists. A close, by
         // contrast, keeps the route in the plan.
         EXPECT_EQ(t.game->sim.events().back()->eventType, tEventType::REMOVE);
         EXPECT_TRUE(t.game->sim.openRoutes().empty());
         EXPECT_TRUE(t.game->sim.allRoutes().empty());
     }},
    {"DragTimebarFollowsPointerAndReleases",
     [](GameTest& t) {
         planning(t);
         pressAt(t, kTimebar);
     },
     [](GameTest& t) {
         at(t, std::array<float, 2>{304.9f, 20}.data());  // vertical position no longer matters
         t.frame();
         EXPECT_FLOAT_EQ(t.game->sim.time(), 0.25f);
         // Far to the right gives the end of the range, 1, just as far to the left gives 0 below.
         // The pointer may leave the bar without the time leaving 0 to 1.
         at(t, std::array<float, 2>{700, 395}.data());
         t.frame();
         EXPECT_FLOAT_EQ(t.game->sim.time(), 1.0f);
         escape(t);  // not tested while dragging the cursor
         EXPECT_EQ(t.game->state, tGame::DRAGTIMEBAR);
         // Release and move fall in the same frame, and the time still follows to 0. The drag
         // takes the pointer's last position before it ends.
         t.in->release(MOUSE_LEFT);
         at(t, std::array<float, 2>{100, 395}.data());
         t.frame();
     },
     tGame::NORMAL, [](GameTest& t) { EXPECT_FLOAT_EQ(t.game->sim.time(), 0.0f); }},
    {"OutroPressAfterLastLineLeaves",
     [](GameTest& t) {
         planning(t);
         pressAt(t, kSubmit);
         // Escape skips the sweep but not the wait, so 41 more frames are needed to reach the
         // closing conversation.
         escape(t);
         t.frames(41);
         ASSERT_EQ(t.game->state, tGame::OUTRO);
     },
     [](GameTest& t) {
         // Five frames let the one-character line finish typing. The right button then serves as
         // well as the left to go on.
         t.frames(5);
         t.in->click(MOUSE_RIGHT);
         t.frame();
     },
     tGame::SELECTLEVEL,
     [](GameTest& t) {
         // Leaving after the closing conversation changes the music back just as leaving from the
         // brief panel does.
         EXPECT_EQ(t.scope->music.current(), "music/0.ogg");
         EXPECT_EQ(t.game->levelSelector.currentLevel, 2);
     }},
    {"OutroEscapeLeaves",
     [](GameTest& t) {
         planning(t);
         pressAt(t, kSubmit);
         escape(t);
         t.frames(41);
     },
     [](GameTest& t) { escape(t); }, tGame::SELECTLEVEL, {}},
};

// Joins the game fixture with the table's rows, so every row runs with the same helpers as the
// plain tests.
class TransitionTest : public GameTest, public ::testing::WithParamInterface<Transition> {};

TEST_P(TransitionTest, ReachesStateWithItsEffects) {
    const Transition& t = GetParam();
    t.arrange(*this);
    // An assertion that fails inside a helper returns only from that helper. Going on would act on
    // a game that never reached its starting state.
    if (HasFatalFailure()) return;
    t.act(*this);
    // A wrong state does not stop the test, so the row's check still runs. Checks that index a
    // list must therefore first assert that it has something in it.
    EXPECT_EQ(game->state, t.to);
    // Calling an empty std::function would throw.
    if (t.check) t.check(*this);
}

INSTANTIATE_TEST_SUITE_P(Game, TransitionTest, ::testing::ValuesIn(kTransitions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameTest, PressOnEmptySpaceThenMovingOntoCityDoesNotDrag) {
    planning(*this);
    // A press belongs to the place where it was made. Holding it and moving onto a city starts
    // nothing, even after three frames there, and only a new press on the city starts the drag.
    pressAt(*this, kEmpty);
    at(*this, kCityA);
    frames(3);
    EXPECT_EQ(game->state, tGame::NORMAL);
    in->release(MOUSE_LEFT);
    pressAt(*this, kCityA);
    EXPECT_EQ(game->state, tGame::DRAGGING);
}

TEST_F(GameTest, CityInsideButtonStartsDragInsteadOfPressingIt) {
    ChapterData data = twoCities();
    data.cities.push_back({u"丙城", 41, 316, 0.1f, 0.1f});  // on the system button
    startChapter(data);
    toNormal();
    // Both the city and the button are under the pointer. The city is tried first, so a city
    // placed on a button makes that button unreachable there.
    pressAt(*this, kSys);
    EXPECT_EQ(game->state, tGame::DRAGGING);
    EXPECT_EQ(game->planning.startCity, game->level->cities[2]);
}

TEST_F(GameTest, CityOnRouteHidesTheRoute) {
    ChapterData data = twoCities();
    data.cities.push_back({u"丙城", 400, 150, 0.1f, 0.1f});  // on the line from A to B
    startChapter(data);
    toNormal();
    pressAt(*this, kCityA);
    // The pointer jumps from A to B with no frame in between, so the route is drawn even though
    // its line runs through the third city.
    releaseAt(*this, kCityB);
    pressAt(*this, kRouteMiddle);
    EXPECT_EQ(game->state, tGame::DRAGGING);
    EXPECT_EQ(game->planning.startCity, game->level->cities[2]);
    EXPECT_EQ(game->planning.map.hoveredRoute == game->sim.openRoutes()[0].get(), false);
}

// A rebuilt map keeps its hover marks true to the pointer: the route a resting pointer is on is
// marked again, and a route it is no longer on is not.
TEST_F(GameTest, RecomputationLeavesTheHoverMarksTrueToAStillPointer) {
    // The pointer does not move again in this test. Every change of the hover below comes from the
    // plan changing underneath it.
    withRoute(*this);
    ASSERT_TRUE(game->planning.map.hoveredRoute == game->sim.openRoutes()[0].get());
    setTime(*game, 0.5f);  // the view is rebuilt at another time, the same route open there
    frame();
    ASSERT_EQ(game->sim.openRoutes().size(), 1u);
    EXPECT_TRUE(game->planning.map.hoveredRoute == game->sim.openRoutes()[0].get());
    EXPECT_EQ(game->planning.selectedArrow, game->sim.openRoutes()[0]);
    // The undo takes away the route that is selected, so the selection must become null and not go
    // on holding a route outside the plan.
    undoEvent(*game);
    frame();
    EXPECT_TRUE(game->sim.openRoutes().empty());
    EXPECT_EQ(game->planning.selectedArrow, nullptr);
}

TEST_F(GameTest, LaterCityWinsAndEarlierRouteWins) {
    ChapterData data;
    data.cities = {{u"甲", 100, 100, 1, 0}, {u"乙", 300, 100, 1, 0}, {u"丙", 300, 108, 1, 0}, {u"丁", 305, 104, 1, 0}};
    startChapter(data);
    toNormal();
    // Distances from (302, 102) are about 2.8 to 乙, 6.3 to 丙 and 3.6 to 丁. 乙 is the nearest, yet 丁
    // is chosen, so the order in the chapter decides and not the distance.
    checkMouse(*game, 302, 102);  // within reach of 乙, 丙 and 丁
    EXPECT_EQ(game->planning.selectedCity, game->level->cities[3]);

    createArrow(*game, game->level->cities[0], game->level->cities[1], tRouteType::BOTH);
    createArrow(*game, game->level->cities[0], game->level->cities[2], tRouteType::BOTH);
    ASSERT_EQ(game->sim.openRoutes().size(), 2u);
    // The first route runs along y = 100, 3 pixels away. The second passes x = 200 at y = 104,
    // about 1 pixel away. The first is chosen although the second is nearer: among routes the
    // earlier wins, the reverse of the cities.
    checkMouse(*game, 200, 103);  // within 10 of both routes
    EXPECT_EQ(game->planning.selectedArrow, game->sim.openRoutes()[0]);
    EXPECT_EQ(game->planning.map.hoveredRoute == game->sim.openRoutes()[0].get(), true);
    EXPECT_EQ(game->planning.map.hoveredRoute == game->sim.openRoutes()[1].get(), false);
}

TEST_F(GameTest, ReviewSweepsToPresentThenWaitsFortyOneFrames) {
    planning(*this);
    pressAt(*this, kSubmit);
    int sweep = 0;
    // The limit keeps a sweep that never arrives from hanging the test.
    while (game->sim.time() > 0.0f && sweep < 1000) {
        frame();
        ++sweep;
    }
    // From 1 to 0 in about 500 frames is a step of about 0.002 a frame. The margin of 2 allows for
    // rounding as the steps add up, and for the frame already run by the press.
    EXPECT_NEAR(sweep, 500, 2);
    EXPECT_EQ(game->hint.Text, u"稍候，正在审核论文……（Esc键跳过）");
    // The delay of 40 set by the submit lasts for 40 full frames, and the next one makes the
    // change.
    frames(40);
    EXPECT_EQ(game->state, tGame::REVIEW);
    frame();
    EXPECT_EQ(game->state, tGame::OUTRO);
    EXPECT_EQ(game->conversation.dialogMoru.Text, u"完");
}

TEST_F(GameTest, ReviewEscapeJumpsToPresent) {
    planning(*this);
    pressAt(*this, kSubmit);
    frames(3);
    escape(*this);
    EXPECT_FLOAT_EQ(game->sim.time(), 0.0f);
    frames(40);
    EXPECT_EQ(game->state, tGame::REVIEW);
    // This click falls in the very frame that changes the state. Five frames are enough to type
    // the closing line, so a click kept for later would have ended the conversation by then.
    in->click(MOUSE_LEFT);  // ignored during the review and discarded on the switch
    frame();
    EXPECT_EQ(game->state, tGame::OUTRO);
    frames(5);
    EXPECT_EQ(game->state, tGame::OUTRO);
}

TEST_F(GameTest, SubmitSavesProgressEvenWhenClosingConversationIsSkipped) {
    game->levelSelector.passedLevel = 3;
    // Playing chapter 3 with three chapters passed makes 4 the number to be saved.
    startChapter(twoCities(), 3);
    toNormal();
    pressAt(*this, kSubmit);
    escape(*this);
    frames(41);
    escape(*this);
    EXPECT_EQ(game->state, tGame::SELECTLEVEL);
    auto bytes = readStream((scratch->root / "game.cfg").string());
    ASSERT_TRUE(bytes);
    // The number is stored as four bytes, lowest first. The length is given because the string
    // would otherwise end at its first zero byte.
    EXPECT_EQ(*bytes, std::string("\x04\x00\x00\x00", 4));
    EXPECT_EQ(game->levelSelector.currentLevel, 4);
}

TEST_F(GameTest, LastChapterUsesOneCentredBoxButFirstSpeakerStillTypes) {
    ChapterData data = twoCities();
    data.intro = {{1, u"一二三四五"}, {2, u"六"}};
    startChapter(data, 20);
    EXPECT_EQ(game->conversation.dialogVesk.visible, 0);
    EXPECT_EQ(game->conversation.dialogMoru.aloneCentred, 1);
    // The first speaker's line goes to the box that is not shown. It still has to finish typing
    // there before a press counts, which is why the click below comes to nothing after three
    // frames.
    EXPECT_EQ(game->conversation.dialogVesk.Text, u"一二三四五");
    in->click(MOUSE_LEFT);
    frames(3);
    EXPECT_EQ(game->conversation.dialogMoru.Text, u"");  // hidden box still typing: the press was dropped
    frames(10);
    in->click(MOUSE_LEFT);
    frame();
    EXPECT_EQ(game->conversation.dialogMoru.Text, u"六");

    rec->clear();
    game->draw(*rec);
    EXPECT_TRUE(rec->contains(colorLine(kColors.speaker)));
    const auto& moru = scope->assets.images.moru;
    // The portrait is centred over a box 270 wide starting at x = 170, with its foot 20 pixels
    // above y = 160. A portrait 100 wide would start at x = 170 + 85 = 255.
    const std::string centred = "image gfx/moru.png " +
                                formatNumbers({170.0 + (270 - moru->width) / 2, 160.0 - moru->height - 20});
    EXPECT_TRUE(rec->contains(centred)) << rec->dump();
    EXPECT_TRUE(rec->withPrefix("image gfx/vesk.png").empty());
}

TEST_F(GameTest, ChapterWithoutRouteTypes) {
    ChapterData data = twoCities();
    data.both = data.our = data.other = 0;
    startChapter(data);
    // With no type allowed there is still a current one, so code that reads it needs no special
    // case. The inactive buttons are what tells the player that none can be chosen.
    EXPECT_EQ(game->planning.currentArrowType, tRouteType::OUR);
    EXPECT_EQ(game->planning.buttonArrowBoth->active, 0);
    EXPECT_EQ(game->planning.buttonArrowOur->active, 0);
    EXPECT_EQ(game->planning.buttonArrowOther->active, 0);
}

TEST_F(GameTest, RouteTypeDefaultsFollowFlags) {
    ChapterData data = twoCities();
    data.both = 0;
    startChapter(data);
    // The default falls from BOTH to OTHER and only then to OUR. OUR comes last, although its
    // button is active in both cases.
    EXPECT_EQ(game->planning.currentArrowType, tRouteType::OTHER);
    data.other = 0;
    startChapter(data);
    EXPECT_EQ(game->planning.currentArrowType, tRouteType::OUR);
    EXPECT_EQ(game->planning.buttonArrowOur->active, 1);
}

TEST_F(GameTest, SelectionNeverOutlivesChapterStart) {
    planning(*this);
    // Leaves a city selected when the chapter ends, with the pointer still over its place. That is
    // the state a new chapter must not inherit.
    at(*this, kCityA);
    frame();
    ASSERT_EQ(game->planning.selectedCity, game->level->cities[0]);
    game->exitLevel();

    // The pointer stays put; the new chapter has no city there.
    ChapterData other;
    other.cities = {{u"新城", 100, 200, 1, 1}};
    startChapter(other);
    EXPECT_EQ(game->planning.selectedCity, nullptr);
    toNormal();
    // A selection left from the old chapter would start a drag here from a city that the new
    // chapter does not have.
    in->press(MOUSE_LEFT);
    frame();
    EXPECT_EQ(game->state, tGame::NORMAL);
    EXPECT_EQ(game->planning.startCity, nullptr);

    // A chapter with a city right under the still pointer is tested afresh.
    in->release(MOUSE_LEFT);
    game->exitLevel();
    ChapterData under;
    // The opposite case: the selection must not merely stay empty until the pointer moves, but be
    // worked out again for the new chapter's cities.
    under.cities = {{u"此城", kCityA[0], kCityA[1], 1, 1}};
    startChapter(under);
    toNormal();
    in->press(MOUSE_LEFT);
    frame();
    EXPECT_EQ(game->state, tGame::DRAGGING);
    EXPECT_EQ(game->planning.startCity, game->level->cities[0]);
}

TEST_F(GameTest, RetryAfterFullConversationGoesStraightToBrief) {
    planning(*this);  // the opening conversation was skipped after its first line
    escape(*this);
    // One press is enough because the plan is empty.
    pressAt(*this, kBriefRetry);
    ASSERT_EQ(game->state, tGame::INTRO);
    in->release(MOUSE_LEFT);
    // First line had been shown before; the second is next.
    EXPECT_EQ(game->conversation.dialogMoru.Text, u"好");
    frames(5);
    in->click(MOUSE_LEFT);
    frame();
    EXPECT_EQ(game->state, tGame::BRIEFPANEL);
    // The first Escape closes the brief, and the second opens it again from planning, where it
    // offers the retry.
    escape(*this);
    escape(*this);
    pressAt(*this, kBriefRetry);
    ASSERT_EQ(game->state, tGame::INTRO);
    // Both lines have been shown by now, so the opening has nothing left to say, yet it is still
    // entered and waits for one press. No frames are needed before the click, as nothing is being
    // typed.
    EXPECT_TRUE(game->conversation.dialogVesk.Text.empty() && game->conversation.dialogMoru.Text.empty());
    in->release(MOUSE_LEFT);
    in->click(MOUSE_LEFT);
    frame();
    EXPECT_EQ(game->state, tGame::BRIEFPANEL);
}

TEST_F(GameTest, HintLineByState) {
    startChapter(twoCities());
    // The hint is set while a frame runs, so each state needs one before its text can be read.
    frame();
    EXPECT_EQ(game->hint.Text, u"点击鼠标继续；Tab键或滚轮回看；Esc键跳过");
    escape(*this);
    frame();
    EXPECT_EQ(game->hint.Text, u"");
}

}  // namespace
