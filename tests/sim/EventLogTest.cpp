// The route log: creating, closing, reopening, removing, undoing and redoing routes, and both replays.
#include <gtest/gtest.h>
#include <algorithm>
#include "tests/support/LevelBuilder.h"

namespace {

class EventLog : public ::testing::Test {
protected:
    void SetUp() override {
        sim.start(makeLevel({{u"P", 100, 100, 1, 1}, {u"Q", 200, 100, 1, 1}, {u"R", 100, 200, 1, 1}}));
        P = sim.level()->city(1);
        Q = sim.level()->city(2);
        R = sim.level()->city(3);
    }

    // Creates a route at time t the way the input handling does; returns it.
    tArrowRef create(const tCityRef& from, const tCityRef& toward, int type, float t) {
        sim.setTime(t);
        sim.createRoute(from, toward, static_cast<tRouteType>(type));
        return sim.events().back()->arrow;
    }
    void closeAt(const tArrowRef& route, float t) {
        sim.setTime(t);
        sim.closeRoute(route);
    }
    bool openAt(const tArrowRef& route, float t) const {
        auto open = sim.routesAt(t);
        return std::find(open.begin(), open.end(), route) != open.end();
    }
    bool listed(const tArrowRef& route) {
        return std::find(sim.allRoutes().begin(), sim.allRoutes().end(), route) != sim.allRoutes().end();
    }

    Simulation sim;
    tCityRef P, Q, R;
};

TEST_F(EventLog, EmptyLogHasNoRoutesAndUndoDoesNothing) {
    EXPECT_TRUE(sim.routesAt(1.0f).empty());
    EXPECT_TRUE(sim.allRoutes().empty());
    EXPECT_FALSE(sim.canUndo());
    EXPECT_FALSE(sim.undo());
    EXPECT_TRUE(sim.events().empty());
}

TEST_F(EventLog, RouteOpensAtItsCreationTimeAndStaysOpen) {
    auto route = create(P, Q, 1, 0.3f);
    EXPECT_FALSE(openAt(route, 0.29f));
    EXPECT_TRUE(openAt(route, 0.3f));
    EXPECT_TRUE(openAt(route, 1.0f));
    EXPECT_EQ(route->startTime, 0.3f);
    EXPECT_EQ(sim.endTime(*route), 1.0f);
    EXPECT_EQ(route->distance, 10000.0f);
    EXPECT_TRUE(sim.canUndo());
}

TEST_F(EventLog, SameRouteAgainAddsNothing) {
    create(P, Q, 1, 0.3f);
    const auto count = sim.events().size();
    EXPECT_FALSE(sim.createRoute(P, Q, tRouteType::OUR));
    EXPECT_EQ(sim.events().size(), count);
}

TEST_F(EventLog, OtherTypeOnTheSamePairClosesTheOpenRouteFirst) {
    auto ours = create(P, Q, 1, 0.1f);
    auto theirs = create(P, Q, 2, 0.4f);
    ASSERT_EQ(sim.events().size(), 3u);
    EXPECT_EQ(sim.events()[1]->eventType, tEventType::CLOSE);
    EXPECT_EQ(sim.events()[1]->arrow, ours);
    EXPECT_EQ(sim.events()[1]->time, 0.4f);
    EXPECT_EQ(sim.events()[2]->eventType, tEventType::CREATE);
    EXPECT_EQ(sim.events()[2]->time, 0.4f);
    EXPECT_LT(sim.events()[1]->id, sim.events()[2]->id);

    EXPECT_TRUE(openAt(ours, 0.1f));
    EXPECT_TRUE(openAt(ours, 0.395f));
    EXPECT_FALSE(openAt(ours, 0.4f));
    EXPECT_TRUE(openAt(theirs, 0.4f));
    EXPECT_EQ(sim.endTime(*ours), 0.4f);
    EXPECT_EQ(sim.allRoutes(), (tList<const tArrow>{theirs, ours}));  // newest first
}

TEST_F(EventLog, ReversedRouteClosesTheOpenOneWhateverItsType) {
    auto forward = create(P, Q, 3, 0.1f);
    auto back = create(Q, P, 1, 0.6f);
    EXPECT_EQ(sim.endTime(*forward), 0.6f);
    EXPECT_EQ(sim.routesAt(0.7f), (tList<const tArrow>{back}));
    // A route on another pair is left alone.
    auto other = create(P, R, 1, 0.7f);
    EXPECT_EQ(sim.routesAt(0.8f), (tList<const tArrow>{back, other}));
}

TEST_F(EventLog, EarlierReversedRouteIsEndedByTheLaterCreationWithoutAnEndMark) {
    auto first = create(P, Q, 1, 0.5f);
    auto second = create(Q, P, 2, 0.2f);  // nothing open on the pair at 0.2
    EXPECT_EQ(sim.events().size(), 2u);
    EXPECT_TRUE(openAt(second, 0.2f));
    EXPECT_TRUE(openAt(second, 0.495f));
    EXPECT_FALSE(openAt(second, 0.5f));
    EXPECT_TRUE(openAt(first, 0.5f));
    EXPECT_EQ(sim.endTime(*second), 1.0f);
}

TEST_F(EventLog, RemovedRouteIsNeverOpenButItsEventsStillAct) {
    auto removed = create(P, Q, 1, 0.5f);
    auto earlier = create(Q, P, 1, 0.2f);  // ended at 0.5 by `removed`'s creation
    closeAt(removed, 0.7f);
    sim.setTime(0.5f);
    sim.removeRoute(removed);
    EXPECT_EQ(sim.events().back()->eventType, tEventType::REMOVE);
    EXPECT_EQ(sim.events().back()->time, 0.5f);

    for (float t : {0.5f, 0.6f, 0.7f, 1.0f}) EXPECT_FALSE(openAt(removed, t)) << t;
    EXPECT_FALSE(listed(removed));
    // Removing does not revive the route its creation ended.
    EXPECT_TRUE(openAt(earlier, 0.45f));
    EXPECT_FALSE(openAt(earlier, 0.5f));
    // Its later close still ends whatever is then open on the pair.
    auto third = create(Q, P, 2, 0.6f);
    EXPECT_EQ(sim.events().back()->eventType, tEventType::CREATE);
    EXPECT_TRUE(openAt(third, 0.695f));
    EXPECT_FALSE(openAt(third, 0.7f));
}

TEST_F(EventLog, ReopenCarriesTheEndTimeAndOpensFromTheCloseOn) {
    auto route = create(P, Q, 1, 0.2f);
    closeAt(route, 0.6f);
    EXPECT_FALSE(openAt(route, 0.7f));
    sim.setTime(0.4f);
    sim.reopenRoute(route);
    EXPECT_EQ(sim.events().back()->eventType, tEventType::REOPEN);
    EXPECT_EQ(sim.events().back()->time, 0.6f);
    for (float t : {0.2f, 0.5f, 0.6f, 1.0f}) EXPECT_TRUE(openAt(route, t)) << t;
    EXPECT_EQ(sim.endTime(*route), 1.0f);

    // Open to the end already: nothing to add.
    const auto count = sim.events().size();
    EXPECT_FALSE(sim.reopenRoute(route));
    EXPECT_EQ(sim.events().size(), count);
}

TEST_F(EventLog, UndoneCloseLeavesNoEndMark) {
    auto route = create(P, Q, 1, 0.2f);
    closeAt(route, 0.6f);
    EXPECT_EQ(sim.endTime(*route), 0.6f);
    sim.undo();
    EXPECT_EQ(sim.endTime(*route), 1.0f);
    EXPECT_TRUE(openAt(route, 0.9f));
}

TEST_F(EventLog, ClosedReopenedThenRemovedRouteStaysGone) {
    auto route = create(P, Q, 1, 0.2f);
    closeAt(route, 0.6f);
    sim.setTime(0.4f);
    sim.reopenRoute(route);
    ASSERT_EQ(openRoute(sim, 1, 2), route);
    sim.removeRoute(route);

    for (float t : {0.2f, 0.4f, 0.6f, 0.8f, 1.0f}) {
        sim.setTime(t);
        EXPECT_EQ(openRoute(sim, 1, 2), nullptr) << t;
    }
    EXPECT_FALSE(listed(route));
    // The pair is free again: a new route there acts normally.
    auto fresh = create(P, Q, 2, 0.8f);
    EXPECT_TRUE(openAt(fresh, 0.9f));
}

TEST_F(EventLog, UndoTakesBackTheLastEditWhateverItsTimeAndAReplacementAsAWhole) {
    auto ours = create(P, Q, 1, 0.1f);
    auto theirs = create(P, Q, 2, 0.4f);  // close of `ours` then create of `theirs`: one edit
    closeAt(theirs, 0.05f);  // earliest time in the log, added last
    EXPECT_EQ(sim.undoDepth(), 3u);
    sim.undo();
    EXPECT_EQ(sim.events().size(), 3u);
    EXPECT_TRUE(openAt(theirs, 0.5f));
    sim.undo();  // the create and the close it made
    ASSERT_EQ(sim.events().size(), 1u);
    EXPECT_EQ(sim.allRoutes(), (tList<const tArrow>{ours}));
    EXPECT_EQ(sim.endTime(*ours), 1.0f);
    EXPECT_TRUE(openAt(ours, 0.9f));
    EXPECT_EQ(sim.redoDepth(), 2u);
    EXPECT_TRUE(sim.canUndo());
    sim.undo();
    EXPECT_TRUE(sim.events().empty());
    EXPECT_FALSE(sim.canUndo());
    EXPECT_TRUE(sim.allRoutes().empty());
}

// Undo and redo as in any editor, against the log. Edits: a = P to Q at 0.2, b = Q to R at 0.5,
// c = P to R at 0.7, d = Q to P at 0.4 (which closes an open P to Q first), A = a again (adds nothing).
TEST_F(EventLog, UndoRedoAndNewEditsAgainstTheLog) {
    struct Case {
        const char* steps;
        const char* log;
        bool canUndo, canRedo;
    } cases[] = {
        {"a b u", "+PQ", true, true},
        {"a b u r", "+PQ +QR", true, false},
        {"a b u u r r", "+PQ +QR", true, false},
        {"a b u u r", "+PQ", true, true},
        {"a u", "", false, true},
        {"a u u r r r", "+PQ", true, false},  // undo and redo past either end do nothing
        {"a b u c r", "+PQ +PR", true, false},  // a new edit forgets what could be redone
        {"a b u u c r", "+PR", true, false},
        {"a b u A r", "+PQ +QR", true, false},  // an action that adds nothing is no new edit
        {"a d u", "+PQ", true, true},  // the create goes with the close it made
        {"a d u r", "+PQ -PQ +QP", true, false},
        {"a d u u r r", "+PQ -PQ +QP", true, false},
    };
    for (const auto& c : cases) {
        SetUp();
        for (const char* step = c.steps; *step; ++step) {
            switch (*step) {
            case 'a': case 'A': create(P, Q, 1, 0.2f); break;
            case 'b': create(Q, R, 2, 0.5f); break;
            case 'c': create(P, R, 3, 0.7f); break;
            case 'd': create(Q, P, 1, 0.4f); break;
            case 'u': sim.undo(); break;
            case 'r': sim.redo(); break;
            default: break;
            }
        }
        std::string log;
        for (const auto& e : sim.events()) {
            if (!log.empty()) log += ' ';
            log += e->eventType == tEventType::CREATE ? '+' : e->eventType == tEventType::CLOSE ? '-' : '?';
            log += toUtf8(e->arrow->from->name) + toUtf8(e->arrow->toward->name);
        }
        EXPECT_EQ(log, c.log) << c.steps;
        EXPECT_EQ(sim.canUndo(), c.canUndo) << c.steps;
        EXPECT_EQ(sim.canRedo(), c.canRedo) << c.steps;
    }
}

TEST_F(EventLog, RedoRestoresTheSameHistory) {
    sim.level()->ourProfile->migration = 50;
    auto first = create(P, Q, 1, 0.2f);
    auto second = create(Q, P, 1, 0.4f);  // a close of `first`, then a create
    const std::vector<const tGameEvent*> before = {sim.events()[0].get(), sim.events()[1].get(), sim.events()[2].get()};
    const auto slices = [&] { return std::vector<tPopulation>(sim.cityHistory(0).begin(), sim.cityHistory(0).end()); };
    const auto history = slices();
    sim.setTime(0.5f);
    sim.undo();
    EXPECT_EQ(sim.endTime(*first), 1.0f);
    EXPECT_EQ(sim.openRoutes(), (tList<const tArrow>{first}));
    sim.redo();
    ASSERT_EQ(sim.events().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(sim.events()[i].get(), before[i]);  // ids and all
    EXPECT_EQ(sim.endTime(*first), 0.4f);
    EXPECT_EQ(sim.openRoutes(), (tList<const tArrow>{second}));
    const auto again = slices();
    for (int i = 0; i < kSliceCount; ++i) {
        EXPECT_EQ(again[i].a, history[i].a) << i;
        EXPECT_EQ(again[i].b, history[i].b) << i;
    }
    EXPECT_NE(history[200].a, 1.0f);  // the routes moved people
}

}  // namespace

namespace {

// A route closed again at an earlier time than the reopen before it is closed from there on, as
// the map and its end time say: the reopen is taken back, and no gap lets it act again later.
TEST(EventLogGapTest, ACloseEarlierThanAReopenMadeBeforeItTakesTheReopenBack) {
    Simulation sim;
    sim.start(makeLevel({{u"P", 100, 100, 1, 1}, {u"Q", 200, 100, 1, 1}}));
    const tCityRef P = sim.level()->city(1), Q = sim.level()->city(2);
    const tArrowRef route = sim.createRoute(P, Q, tRouteType::OUR);
    sim.setTime(0.6f);
    sim.closeRoute(route);
    ASSERT_TRUE(sim.reopenRoute(route));
    sim.setTime(0.3f);
    sim.closeRoute(route);
    for (float t : {0.0f, 0.29f}) EXPECT_EQ(sim.routesAt(t), (tList<const tArrow>{route})) << t;
    for (float t : {0.3f, 0.6f, 0.7f, 1.0f}) EXPECT_TRUE(sim.routesAt(t).empty()) << t;
    EXPECT_EQ(sim.endTime(*route), 0.3f);
    const std::vector<RouteReplay::Span> spans = sim.openSpans();
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].to, 0.3f);
    // Nor does the reopen taken back end a route drawn later on the pair.
    sim.setTime(0.5f);
    const tArrowRef back = sim.createRoute(Q, P, tRouteType::OUR);
    EXPECT_EQ(sim.routesAt(0.7f), (tList<const tArrow>{back}));
    // Undone, the earlier close gives the reopen back.
    ASSERT_TRUE(sim.undo());
    ASSERT_TRUE(sim.undo());
    EXPECT_EQ(sim.routesAt(0.7f), (tList<const tArrow>{route}));
}

}  // namespace
