// Event ids and ordering, route geometry, the city hit square and conversations.
#include <gtest/gtest.h>
#include "model/tDialog.h"
#include "model/tGameEvent.h"
#include "tests/support/LevelBuilder.h"

TEST(GameEvent, IdsComeFromTheLogInTheOrderMade) {
    // Each log numbers its own events: two simulations in one process do not share a count, and
    // a redo puts back the very events it took, ids and all.
    Simulation one, two;
    const tLevelRef level = makeLevel({{u"甲", 0, 0, 1, 1}, {u"乙", 100, 0, 1, 1}});
    one.start(level);
    two.start(level);
    one.createRoute(level->city(1), level->city(2), tRouteType::OUR);
    one.createRoute(level->city(2), level->city(1), tRouteType::OUR);
    two.createRoute(level->city(1), level->city(2), tRouteType::OUR);
    ASSERT_EQ(one.events().size(), 3u);  // the second route closed the first, then was made
    EXPECT_LT(one.events()[0]->id, one.events()[1]->id);
    EXPECT_LT(one.events()[1]->id, one.events()[2]->id);
    EXPECT_EQ(two.events()[0]->id, one.events()[0]->id);
    const int last = one.events().back()->id;
    one.undo();
    one.redo();
    EXPECT_EQ(one.events().back()->id, last);
}

TEST(GameEvent, CompareOrdersByTimeThenCreation) {
    tGameEvent early, late, sameTimeLater;
    early.id = 1;
    late.id = 2;
    sameTimeLater.id = 3;
    early.time = 0.25f;
    late.time = 0.5f;
    sameTimeLater.time = 0.25f;
    EXPECT_EQ(early.Compare(late), -1);
    EXPECT_EQ(late.Compare(early), 1);
    EXPECT_EQ(early.Compare(sameTimeLater), -1);
    EXPECT_EQ(sameTimeLater.Compare(early), 1);
    EXPECT_EQ(early.Compare(early), 0);
    // Time decides before id, even against creation order.
    EXPECT_EQ(late.Compare(sameTimeLater), 1);
}

TEST(Arrow, OverLapIsAboutTheCityPairOnly) {
    auto p = makeCity({u"P", 0, 0, 0, 0});
    auto q = makeCity({u"Q", 10, 0, 0, 0});
    auto r = makeCity({u"R", 20, 0, 0, 0});
    auto route = [](tCityRef f, tCityRef t, int type) {
        tArrow a;
        a.from = f;
        a.toward = t;
        a.arrowType = static_cast<tRouteType>(type);
        return a;
    };
    const tArrow pq1 = route(p, q, 1);
    struct Case {
        tArrow other;
        int expected;
    } cases[] = {
        {route(p, q, 2), 1},   // same direction, other type
        {route(q, p, 3), -1},  // reversed
        {route(p, r, 1), 0},   // shares one city only
        {route(r, q, 1), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(pq1.overLap(c.other), c.expected);
    // Same names at the same place are still other cities.
    EXPECT_EQ(pq1.overLap(route(makeCity({u"P", 0, 0, 0, 0}), q, 1)), 0);
}

TEST(Arrow, InitTruncatesPositionsAndKeepsTheSquaredDistance) {
    struct Case {
        float fx, fy, tx, ty;
        int x1, y1, x2, y2;
        float distance;
    } cases[] = {
        {10.7f, 20.0f, 13.2f, 24.0f, 10, 20, 13, 24, 25.0f},
        {-3.9f, 0.0f, 3.9f, 0.0f, -3, 0, 3, 0, 36.0f},  // toward zero, not downward
        {5.2f, 5.8f, 5.9f, 5.1f, 5, 5, 5, 5, 0.0f},     // same whole pixel
        {0.0f, 0.0f, 640.0f, 480.0f, 0, 0, 640, 480, 640000.0f},
        // Beyond the int range a chapter's far-off city is held far away, never wrapped round.
        {0.0f, -3e9f, 2147483648.0f, 0.0f, 0, -536870912, 536870912, 0, 0x1p59f},
    };
    for (const auto& c : cases) {
        tArrow a;
        a.from = makeCity({u"", c.fx, c.fy, 0, 0});
        a.toward = makeCity({u"", c.tx, c.ty, 0, 0});
        a.init();
        EXPECT_EQ(a.x1, c.x1);
        EXPECT_EQ(a.y1, c.y1);
        EXPECT_EQ(a.x2, c.x2);
        EXPECT_EQ(a.y2, c.y2);
        EXPECT_EQ(a.distance, c.distance);
    }
}

TEST(City, HitSquareIsOpenAtTenPixels) {
    auto city = makeCity({u"城", 100, 100, 0, 0});
    struct Case {
        int x, y, inside;
    } cases[] = {
        {109, 109, 1}, {91, 109, 1}, {100, 100, 1}, {110, 100, 0}, {100, 90, 0}, {90, 100, 0}, {100, 111, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(city->isIn(c.x, c.y), c.inside) << c.x << "," << c.y;

    // A fractional position: 9.99 pixels away is inside, 10.01 is outside.
    auto off = makeCity({u"城", 100.01f, 99.99f, 0, 0});
    EXPECT_EQ(off->isIn(110, 90), 1);
    EXPECT_EQ(off->isIn(90, 100), 0);
    EXPECT_EQ(off->isIn(100, 110), 0);
}

TEST(Dialog, HandsOutLinesInOrderThenNothingUntilReset) {
    tDialog empty;
    EXPECT_EQ(empty.nextWord(), nullptr);
    EXPECT_EQ(empty.currentWord, 0);

    tDialog d;
    d.addWord(1, u"一");
    d.addWord(2, u"二");
    d.addWord(7, u"三");
    for (const char16_t* expected : {u"一", u"二", u"三"}) {
        auto line = d.nextWord();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->word, expected);
    }
    EXPECT_EQ(d.words[2]->person, 7);
    EXPECT_EQ(d.nextWord(), nullptr);
    EXPECT_EQ(d.nextWord(), nullptr);
    EXPECT_EQ(d.currentWord, 3);
    d.reset();
    EXPECT_EQ(d.nextWord()->word, u"一");
}
