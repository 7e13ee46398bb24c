// The route log: creating, closing, reopening, removing and undoing routes, and both replays.
#include <gtest/gtest.h>
#include <algorithm>
#include "tests/sim/LevelBuilder.h"

namespace {

class EventLog : public ::testing::Test {
protected:
    void SetUp() override {
        startChapter(game, makeLevel({{u"P", 100, 100, 1, 1}, {u"Q", 200, 100, 1, 1}, {u"R", 100, 200, 1, 1}}));
        P = game.level->city(1);
        Q = game.level->city(2);
        R = game.level->city(3);
    }

    // Creates a route at time t the way the input handling does; returns it.
    tArrowRef create(const tCityRef& from, const tCityRef& toward, int type, float t) {
        game.setTime(t);
        edit(game, [&] { game.createArrow(from, toward, type); });
        return game.events.back()->arrow;
    }
    void closeAt(const tArrowRef& route, float t) {
        game.setTime(t);
        edit(game, [&] { game.closeArrow(route); });
    }
    bool openAt(const tArrowRef& route, float t) const {
        auto open = game.getArrows(t);
        return std::find(open.begin(), open.end(), route) != open.end();
    }
    bool listed(const tArrowRef& route) {
        return std::find(game.allArrows.begin(), game.allArrows.end(), route) != game.allArrows.end();
    }

    tGame game;
    tCityRef P, Q, R;
};

TEST_F(EventLog, EmptyLogHasNoRoutesAndUndoDoesNothing) {
    EXPECT_TRUE(game.getArrows(1.0f).empty());
    EXPECT_TRUE(game.getAllArrow().empty());
    const auto totalBefore = game.totalPopulation[200];
    game.undoEvent();
    EXPECT_TRUE(game.events.empty());
    EXPECT_EQ(game.buttonUndo->active, 0);
    EXPECT_EQ(game.totalPopulation[200], totalBefore);  // nothing recomputed
}

TEST_F(EventLog, RouteOpensAtItsCreationTimeAndStaysOpen) {
    auto route = create(P, Q, 1, 0.3f);
    EXPECT_FALSE(openAt(route, 0.29f));
    EXPECT_TRUE(openAt(route, 0.3f));
    EXPECT_TRUE(openAt(route, 1.0f));
    EXPECT_EQ(route->startTime, 0.3f);
    EXPECT_EQ(route->endTime, 1.0f);
    EXPECT_EQ(route->distance, 10000.0f);
    EXPECT_EQ(game.buttonUndo->active, 1);
}

TEST_F(EventLog, SameRouteAgainAddsNothing) {
    create(P, Q, 1, 0.3f);
    game.buttonUndo->setActive(0);  // so that a stray addEvent would show
    const auto count = game.events.size();
    game.createArrow(P, Q, 1);
    EXPECT_EQ(game.events.size(), count);
    EXPECT_EQ(game.buttonUndo->active, 0);
}

TEST_F(EventLog, OtherTypeOnTheSamePairClosesTheOpenRouteFirst) {
    auto ours = create(P, Q, 1, 0.1f);
    auto theirs = create(P, Q, 2, 0.4f);
    ASSERT_EQ(game.events.size(), 3u);
    EXPECT_EQ(game.events[1]->eventType, tGameEvent::CLOSE);
    EXPECT_EQ(game.events[1]->arrow, ours);
    EXPECT_EQ(game.events[1]->time, 0.4f);
    EXPECT_EQ(game.events[2]->eventType, tGameEvent::CREATE);
    EXPECT_EQ(game.events[2]->time, 0.4f);
    EXPECT_LT(game.events[1]->id, game.events[2]->id);

    EXPECT_TRUE(openAt(ours, 0.1f));
    EXPECT_TRUE(openAt(ours, 0.395f));
    EXPECT_FALSE(openAt(ours, 0.4f));
    EXPECT_TRUE(openAt(theirs, 0.4f));
    EXPECT_EQ(ours->endTime, 0.4f);
    EXPECT_EQ(game.allArrows, (tList<tArrow>{theirs, ours}));  // newest first
}

TEST_F(EventLog, ReversedRouteClosesTheOpenOneWhateverItsType) {
    auto forward = create(P, Q, 3, 0.1f);
    auto back = create(Q, P, 1, 0.6f);
    EXPECT_EQ(forward->endTime, 0.6f);
    EXPECT_EQ(game.getArrows(0.7f), (tList<tArrow>{back}));
    // A route on another pair is left alone.
    auto other = create(P, R, 1, 0.7f);
    EXPECT_EQ(game.getArrows(0.8f), (tList<tArrow>{back, other}));
}

TEST_F(EventLog, EarlierReversedRouteIsEndedByTheLaterCreationWithoutAnEndMark) {
    auto first = create(P, Q, 1, 0.5f);
    auto second = create(Q, P, 2, 0.2f);  // nothing open on the pair at 0.2
    EXPECT_EQ(game.events.size(), 2u);
    EXPECT_TRUE(openAt(second, 0.2f));
    EXPECT_TRUE(openAt(second, 0.495f));
    EXPECT_FALSE(openAt(second, 0.5f));
    EXPECT_TRUE(openAt(first, 0.5f));
    EXPECT_EQ(second->endTime, 1.0f);
}

TEST_F(EventLog, RemovedRouteIsNeverOpenButItsEventsStillAct) {
    auto removed = create(P, Q, 1, 0.5f);
    auto earlier = create(Q, P, 1, 0.2f);  // ended at 0.5 by `removed`'s creation
    closeAt(removed, 0.7f);
    game.setTime(0.5f);
    edit(game, [&] { game.removeArrow(removed); });
    EXPECT_EQ(game.events.back()->eventType, tGameEvent::REMOVE);
    EXPECT_EQ(game.events.back()->time, 0.5f);

    for (float t : {0.5f, 0.6f, 0.7f, 1.0f}) EXPECT_FALSE(openAt(removed, t)) << t;
    EXPECT_FALSE(listed(removed));
    // Removing does not revive the route its creation ended.
    EXPECT_TRUE(openAt(earlier, 0.45f));
    EXPECT_FALSE(openAt(earlier, 0.5f));
    // Its later close still ends whatever is then open on the pair.
    auto third = create(Q, P, 2, 0.6f);
    EXPECT_EQ(game.events.back()->eventType, tGameEvent::CREATE);
    EXPECT_TRUE(openAt(third, 0.695f));
    EXPECT_FALSE(openAt(third, 0.7f));
}

TEST_F(EventLog, ReopenCarriesTheEndTimeAndOpensFromTheCloseOn) {
    auto route = create(P, Q, 1, 0.2f);
    closeAt(route, 0.6f);
    EXPECT_FALSE(openAt(route, 0.7f));
    game.setTime(0.4f);
    edit(game, [&] { game.openArrow(route); });
    EXPECT_EQ(game.events.back()->eventType, tGameEvent::REOPEN);
    EXPECT_EQ(game.events.back()->time, 0.6f);
    for (float t : {0.2f, 0.5f, 0.6f, 1.0f}) EXPECT_TRUE(openAt(route, t)) << t;
    EXPECT_EQ(route->endTime, 1.0f);

    // Open to the end already: nothing to add.
    const auto count = game.events.size();
    game.openArrow(route);
    EXPECT_EQ(game.events.size(), count);
}

TEST_F(EventLog, UndoneCloseLeavesNoEndMark) {
    auto route = create(P, Q, 1, 0.2f);
    closeAt(route, 0.6f);
    EXPECT_EQ(route->endTime, 0.6f);
    game.undoEvent();
    EXPECT_EQ(route->endTime, 1.0f);
    EXPECT_TRUE(openAt(route, 0.9f));
}

TEST_F(EventLog, ClosedReopenedThenRemovedRouteStaysGone) {
    auto route = create(P, Q, 1, 0.2f);
    closeAt(route, 0.6f);
    game.setTime(0.4f);
    edit(game, [&] { game.openArrow(route); });
    ASSERT_EQ(openRoute(game, 1, 2), route);
    edit(game, [&] { game.removeArrow(route); });

    for (float t : {0.2f, 0.4f, 0.6f, 0.8f, 1.0f}) {
        game.setTime(t);
        EXPECT_EQ(openRoute(game, 1, 2), nullptr) << t;
    }
    EXPECT_FALSE(listed(route));
    // The pair is free again: a new route there acts normally.
    auto fresh = create(P, Q, 2, 0.8f);
    EXPECT_TRUE(openAt(fresh, 0.9f));
}

TEST_F(EventLog, UndoTakesBackTheLastAddedEventWhateverItsTime) {
    auto ours = create(P, Q, 1, 0.1f);
    auto theirs = create(P, Q, 2, 0.4f);  // close of `ours` then create of `theirs`
    closeAt(theirs, 0.05f);  // earliest time in the log, added last
    game.undoEvent();
    EXPECT_EQ(game.events.size(), 3u);
    EXPECT_TRUE(openAt(theirs, 0.5f));
    game.undoEvent();  // only the create
    ASSERT_EQ(game.events.size(), 2u);
    EXPECT_EQ(game.events.back()->eventType, tGameEvent::CLOSE);
    EXPECT_EQ(game.allArrows, (tList<tArrow>{ours}));
    EXPECT_EQ(ours->endTime, 0.4f);
    EXPECT_FALSE(openAt(ours, 0.5f));
    game.undoEvent();  // the close
    EXPECT_EQ(ours->endTime, 1.0f);
    EXPECT_TRUE(openAt(ours, 0.9f));
    EXPECT_EQ(game.buttonUndo->active, 1);
    game.undoEvent();
    EXPECT_TRUE(game.events.empty());
    EXPECT_EQ(game.buttonUndo->active, 0);
    EXPECT_TRUE(game.allArrows.empty());
}

TEST_F(EventLog, ReplayClearsHoverOnlyForEventsItPasses) {
    auto early = create(P, Q, 1, 0.1f);
    auto late = create(P, R, 1, 0.9f);
    early->mouseover = late->mouseover = 1;
    game.getArrows(0.5f);
    EXPECT_EQ(early->mouseover, 0);
    EXPECT_EQ(late->mouseover, 1);
}

}  // namespace
