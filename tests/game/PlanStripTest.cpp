// The whole plan at every time: the strip under the time bar holds a lane for every route, a lane
// pointed at says when its route is open and lights it on the map, a press walks the cursor through
// the route's times, the wheel scrolls a plan of more lanes than fit, and a route that opens further
// into the past than the cursor is drawn faintly with the time it opens.
#include "tests/support/GameFixture.h"
#include "model/Text.h"
#include "tests/support/PaletteLines.h"

namespace {

class PlanStripTest : public GameTest {
public:
    // 甲城→乙城 for both peoples from the present, ended at 0.5 by 乙城→甲城 for the Summerfolk,
    // which is closed at 0.8; the cursor back at the present.
    void startTwoRoutes() {
        startChapter(twoCities());
        toNormal();
        const tCityRef a = game->level->cities[0], b = game->level->cities[1];
        createArrow(*game, a, b, tRouteType::BOTH);
        setTime(*game, 0.5f);
        createArrow(*game, b, a, tRouteType::OUR);
        setTime(*game, 0.8f);
        closeArrow(*game, game->sim.openRoutes().front());
        setTime(*game, 0.0f);
        frames(300);  // the last edit's note is gone
    }
    const tArrow* route(std::size_t newestFirst) const { return game->sim.allRoutes().at(newestFirst).get(); }
    // Lanes are 8 pixels apart from y 414 while there are few.
    void pointAtLane(int lane) {
        pointer(400, 417 + 8 * lane);
        frame();
    }
};

TEST_F(PlanStripTest, EveryRouteHasALaneWithItsOpenStretchesAndItsTimesInTurn) {
    startTwoRoutes();
    const auto& lanes = game->planning.strip.lanes();
    ASSERT_EQ(lanes.size(), 2u);
    EXPECT_EQ(lanes[0].route, route(1));  // oldest first
    EXPECT_EQ(lanes[0].open, (std::vector<std::pair<float, float>>{{0.0f, 0.5f}}));
    EXPECT_EQ(lanes[1].open, (std::vector<std::pair<float, float>>{{0.5f, 0.8f}}));
    // Into the past through the route's own times, then round to its first.
    EXPECT_FLOAT_EQ(tPlanStrip::nextEvent(lanes[1], 0.0f), 0.5f);
    EXPECT_FLOAT_EQ(tPlanStrip::nextEvent(lanes[1], 0.5f), 0.8f);
    EXPECT_FLOAT_EQ(tPlanStrip::nextEvent(lanes[1], 0.8f), 0.5f);
    EXPECT_FLOAT_EQ(tPlanStrip::nextEvent(lanes[0], 0.0f), 0.5f);
    EXPECT_FLOAT_EQ(tPlanStrip::nextEvent(lanes[0], 0.5f), 0.0f);
}

TEST_F(PlanStripTest, ALanePointedAtSaysWhenItsRouteIsOpenAndAPressWalksTheCursor) {
    startTwoRoutes();
    pointAtLane(1);
    EXPECT_EQ(toUtf8(game->hint.Text), "夏族路线 乙城→甲城：开着 五格至八格；点一下跳到它的下一个时间");
    EXPECT_EQ(game->planning.litRoute(), route(0));
    for (float expected : {0.5f, 0.8f, 0.5f}) {
        in->press(MOUSE_LEFT);
        frame();
        in->release(MOUSE_LEFT);
        frame();
        EXPECT_FLOAT_EQ(game->sim.time(), expected);
        EXPECT_EQ(game->state, tGame::NORMAL);
    }
    // A recording made before the strip answered replays as it was played: the press does nothing.
    game->inputVersion = kFirstPlanStripInput - 1;
    in->press(MOUSE_LEFT);
    frame();
    in->release(MOUSE_LEFT);
    frame();
    EXPECT_FLOAT_EQ(game->sim.time(), 0.5f);

    // A route never open says so.
    game->inputVersion = kInputVersion;
    setTime(*game, 0.9f);
    createArrow(*game, game->level->cities[0], game->level->cities[1], tRouteType::BOTH);
    closeArrow(*game, game->sim.openRoutes().front());
    frames(300);
    pointAtLane(2);
    EXPECT_EQ(toUtf8(game->hint.Text), "两族路线 甲城→乙城：从不起作用");
}

TEST_F(PlanStripTest, ARouteStillToOpenIsDrawnFaintlyWithItsTimeAndLitFromItsLane) {
    startTwoRoutes();
    // At the present 乙城→甲城 is not yet open: faint on the map, its opening time beside it.
    ASSERT_EQ(game->planning.laterRoutes.size(), 1u);
    EXPECT_EQ(game->planning.laterRoutes.front().get(), route(0));
    rec->clear();
    game->draw(*rec);
    EXPECT_FALSE(rec->withPrefix("text 五格").empty()) << rec->dump();
    // Past its opening it is an open route like any other.
    setTime(*game, 0.6f);
    EXPECT_TRUE(game->planning.laterRoutes.empty());
    rec->clear();
    game->draw(*rec);
    EXPECT_TRUE(rec->withPrefix("text 五格").empty());

    // Its lane pointed at lights it on the map; the faint route pointed at on the map lights its lane.
    setTime(*game, 0.0f);
    pointAtLane(1);
    rec->clear();
    game->draw(*rec);
    EXPECT_TRUE(rec->inOrder({colorLine(kColors.selection), "image gfx/arrow.png 302.236 95.5279"})) << rec->dump();
    // Both closed at 0.9, each a ghost beside the other: 乙城→甲城 lies 5 pixels to its right.
    setTime(*game, 0.9f);
    pointer(404, 142);
    frame();
    EXPECT_EQ(game->planning.litRoute(), route(0));
    EXPECT_NE(game->hint.Text.find(u"五格至八格"), tText::npos);
}

TEST_F(PlanStripTest, TheWheelScrollsAPlanOfMoreLanesThanFit) {
    startChapter(twoCities());
    toNormal();
    for (int k = 0; k < 10; ++k) {
        setTime(*game, static_cast<float>(k) / 10.0f);
        createArrow(*game, game->level->cities[0], game->level->cities[1], k % 2 ? tRouteType::OUR : tRouteType::BOTH);
    }
    frames(300);
    ASSERT_EQ(game->planning.strip.lanes().size(), 10u);
    // Eight lanes 3 pixels apart; the last shown is the eighth route.
    pointer(400, 414 + 3 * 7 + 1);
    frame();
    EXPECT_EQ(game->planning.litRoute(), game->planning.strip.lanes()[7].route);
    // Toward the first lanes at the top is still the strip's: the conversation is not read again.
    in->turnWheel(1);
    frame();
    EXPECT_EQ(game->state, tGame::NORMAL);
    in->turnWheel(-5);
    frame();
    EXPECT_EQ(game->planning.strip.firstShown(), 2u);  // held to the lanes there are
    frame();
    EXPECT_EQ(game->planning.litRoute(), game->planning.strip.lanes()[9].route);
    // Off the strip the wheel reads the conversation again, as before.
    pointer(400, 200);
    in->turnWheel(1);
    frame();
    EXPECT_EQ(game->state, tGame::REREAD);
}

}  // namespace
