// Population slices: migration, famines, aggression and mortality, totals, and the time cursor.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include "tests/support/LevelBuilder.h"

namespace {

// Checks the amounts a Simulation computes for small hand-built chapters, one rule at a time. A
// test builds a level, sets just the speeds, famines or profiles it is about, starts the
// simulation and reads slices through sliceA and sliceB. Slice 0 is the present and slice i
// follows from slice i - 1, so slice 1 is usually enough to see a rule act. The last two tests
// turn to the time cursor and what is in force at it.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Takes the city number counted from 1, as routes and famines do, and turns it into the index from
// 0 that cityHistory expects.
float sliceA(const Simulation& sim, int city, int i) { return sim.cityHistory(city - 1)[i].a; }
float sliceB(const Simulation& sim, int city, int i) { return sim.cityHistory(city - 1)[i].b; }

TEST(Slices, NeutralChapterKeepsThePresentEverywhere) {
    Simulation sim;
    auto level = makeLevel({{u"甲", 0, 0, 1.25f, 0.5f}, {u"乙", 50, 0, 0.75f, 2.0f}});
    sim.start(level);
    for (int pass = 0; pass < 2; ++pass) {  // the same again from the storage of the first
        for (int c = 1; c <= 2; ++c) {
            const auto& present = *level->city(c)->present;
            for (int i = 0; i <= 200; ++i) {
                EXPECT_EQ(sliceA(sim, c, i), present.a);
                EXPECT_EQ(sliceB(sim, c, i), present.b);
            }
        }
        // 1.25 + 0.75 and 0.5 + 2.0 are exact in binary, so strict equality holds for the totals.
        for (int i = 0; i <= 200; ++i) {
            EXPECT_EQ(sim.totals()[i].a, 2.0f);
            EXPECT_EQ(sim.totals()[i].b, 2.5f);
        }
        sim.recompute();
    }
    EXPECT_EQ(level->city(1)->present->a, 1.25f);  // the chapter itself is never written
}

// One route from S (city 1) toward Q (city 2), opened at time 0: the first step's movement.
TEST(Slices, MigrationOfOneStep) {
    // In the first case Q stands 100 away, which counts as a distance of 10000, so speed 50 moves
    // 50 / 10000 = 0.005 and leaves 0.995. When Q holds just 0.002, that smaller amount moves and
    // Q is emptied. An offset of 0.9 counts as distance 0, and the quotient then sets no limit.
    struct Case {
        const char* what;
        int type;
        float qX;  // Q's position; S sits at the origin
        float ourSpeed, otherSpeed;
        float qA, qB;
        float sA1, qA1, sB1, qB1;  // slice 1
    } cases[] = {
        {"capped by speed/distance", 1, 100, 50, 0, 1.0f, 1.0f, 0.005f, 0.995f, 0, 1.0f},
        {"whole amount when less", 1, 100, 50, 0, 0.002f, 1.0f, 0.002f, 0.0f, 0, 1.0f},
        // S then holds -0.3 and, its own amount being the cap, loses a * a = 0.09 to the fight.
        {"negative amount moves too", 1, 100, 50, 0, -0.3f, 1.0f, -0.39f, 0.0f, 0, 1.0f},
        {"type 2 moves the other people", 2, 100, 50, 20, 1.0f, 1.0f, 0, 1.0f, 0.002f, 0.998f},
        {"type 3 moves both", 3, 100, 50, 20, 1.0f, 1.0f, 0.005f, 0.995f, 0.002f, 0.998f},
        {"other types move nothing", 4, 100, 50, 20, 1.0f, 1.0f, 0, 1.0f, 0, 1.0f},
        {"distance 0: infinite quotient", 3, 0.9f, 50, 20, 0.7f, 0.4f, 0.7f, 0.0f, 0.4f, 0.0f},
        {"distance 0, speed 0: not-a-number quotient", 1, 0, 0, 0, 0.7f, 1.0f, 0.7f, 0.0f, 0, 1.0f},
        // The non-number moves, then spreads to the other people through the fight's min.
        {"not-a-number amount is what moves", 1, 100, 50, 0, kNaN, 1.0f, kNaN, kNaN, kNaN, kNaN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Simulation sim;
        auto level = makeLevel({{u"S", 0, 0, 0, 0}, {u"Q", c.qX, 0, c.qA, c.qB}});
        level->ourProfile->migration = c.ourSpeed;
        level->otherProfile->migration = c.otherSpeed;
        sim.start(level);
        // The cast lets type 4 through, although a plan file with that type would be refused; here
        // it must simply move nobody.
        sim.createRoute(level->city(1), level->city(2), static_cast<tRouteType>(c.type));
        using ::testing::NanSensitiveFloatEq;
        // This matcher takes two not-a-numbers as equal, which the last case needs and a plain
        // float comparison would reject.
        EXPECT_THAT(sliceA(sim, 1, 1), NanSensitiveFloatEq(c.sA1));
        EXPECT_THAT(sliceA(sim, 2, 1), NanSensitiveFloatEq(c.qA1));
        EXPECT_THAT(sliceB(sim, 1, 1), NanSensitiveFloatEq(c.sB1));
        EXPECT_THAT(sliceB(sim, 2, 1), NanSensitiveFloatEq(c.qB1));
    }
}

TEST(Slices, RouteActsFromTheStepAfterItsTime) {
    Simulation sim;
    auto level = makeLevel({{u"S", 0, 0, 0, 0}, {u"Q", 100, 0, 1, 0}});
    level->ourProfile->migration = 50;
    sim.start(level);
    sim.setTime(0.5f);
    sim.createRoute(level->city(1), level->city(2), tRouteType::OUR);
    // 0.5 is slice 100, which was computed from the step starting at 0.495, before the route
    // existed. The step that starts at 0.5 fills slice 101.
    EXPECT_EQ(sliceA(sim, 1, 100), 0.0f);
    EXPECT_EQ(sliceA(sim, 1, 101), 0.005f);
    EXPECT_EQ(sliceA(sim, 2, 101), 0.995f);
    // Totals are sums in city order of each slice.
    EXPECT_EQ(sim.totals()[101].a, 0.005f + 0.995f);
}

TEST(Slices, RoutesDrawingOnOneCityGoInReplayOrder) {
    Simulation sim;
    auto level = makeLevel({{u"S1", 0, 0, 0, 0}, {u"S2", 100, 100, 0, 0}, {u"Q", 100, 0, 0.007f, 0}});
    level->ourProfile->migration = 50;  // both routes have distance 10000
    sim.start(level);
    // Created first, so it draws first: city 2 gets the full 0.005 and city 1 the 0.002 that is
    // left, although city 1 has the lower number.
    sim.createRoute(level->city(2), level->city(3), tRouteType::OUR);
    sim.createRoute(level->city(1), level->city(3), tRouteType::OUR);
    EXPECT_EQ(sliceA(sim, 2, 1), 0.005f);
    // Subtracts in double and rounds once to float, the same path the computation takes; 0.002f
    // could differ in the last bit.
    EXPECT_EQ(sliceA(sim, 1, 1), static_cast<float>(0.007f - 0.005));
    EXPECT_EQ(sliceA(sim, 3, 1), 0.0f);
}

TEST(Slices, FaminesActOnTheStepsWhoseStartTimeTheyCover) {
    Simulation sim;
    auto level = makeLevel({{u"甲", 0, 0, 1, 1}, {u"乙", 50, 0, std::ldexp(1.0f, 100), 3}});
    // Starts and stops at 0.25, which is slice 50, so it acts once, on the step into slice 51. Two
    // halvings turn 1 into 0.25, and the amount then stays there to the end.
    addFamine(*level, 1, 0.25f, 0.25f, 0.5f);
    addFamine(*level, 1, 0.25f, 0.25f, 0.5f);  // both apply
    addFamine(*level, 2, 0.0f, 1.0f, 0.5f);
    addFamine(*level, 0, 0.0f, 1.0f, 0.5f);  // names no city
    addFamine(*level, 3, 0.0f, 1.0f, 0.5f);
    sim.start(level);
    EXPECT_EQ(sliceA(sim, 1, 50), 1.0f);
    EXPECT_EQ(sliceA(sim, 1, 51), 0.25f);
    EXPECT_EQ(sliceB(sim, 1, 51), 0.25f);
    EXPECT_EQ(sliceA(sim, 1, 200), 0.25f);
    // Powers of two halve without rounding, so 2^100 after 200 halvings is exactly 2^-100, still
    // within the normal float range. One step more or less would double or halve the result.
    EXPECT_EQ(sliceA(sim, 2, 1), std::ldexp(1.0f, 99));
    EXPECT_EQ(sliceA(sim, 2, 200), std::ldexp(1.0f, -100));  // all 200 steps
    EXPECT_EQ(sliceB(sim, 2, 2), 0.75f);
}

TEST(Slices, AggressionAndMortality) {
    struct Case {
        const char* what;
        float a, b, ourAggression, otherAggression, ourMortality, otherMortality;
        float a1, b1;
    } cases[] = {
        {"other people reduce ours", 2, 1, 0, -0.1f, 1, 1, 1.8f, 1},
        {"the cap is the amount itself", 0.05f, 1, 0, -0.1f, 1, 1, 0.0475f, 1},
        {"ours reduce the other people", 1, 2, -0.1f, 0, 1, 1, 1, 1.8f},
        {"positive aggression swells", 1, 1, 0.5f, 0, 1, 1, 1, 1.5f},
        {"mortality after the fight", 2, 1, 0, -0.1f, 0.5f, 0.25f, 0.9f, 0.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Simulation sim;
        auto level = makeLevel({{u"城", 0, 0, c.a, c.b}});
        level->ourProfile = makeProfile(c.ourAggression, c.ourMortality, 0);
        level->otherProfile = makeProfile(c.otherAggression, c.otherMortality, 0);
        sim.start(level);
        EXPECT_FLOAT_EQ(sliceA(sim, 1, 1), c.a1);
        EXPECT_FLOAT_EQ(sliceB(sim, 1, 1), c.b1);
    }
}

TEST(Slices, TargetsFollowTheRecomputation) {
    Simulation sim;
    auto level = makeLevel({{u"S", 0, 0, 0, 0}, {u"Q", 100, 0, 1, 0}});
    level->ourProfile->migration = 50;
    addWinCond(*level, 1, 1, 1, 0.5f);
    addWinCond(*level, 9, 1, 1, 100.0f);  // names no city: ignored
    sim.start(level);
    // City 1 starts empty and nothing moves yet, so its target above 0.5 is missed.
    EXPECT_FALSE(sim.targetsMet());
    sim.createRoute(level->city(1), level->city(2), tRouteType::OUR);  // 200 x 0.005 = 1.0
    EXPECT_TRUE(sim.targetsMet());
    // Undoing the create removes the movement from the whole history, and the target is missed
    // again without a call to recompute.
    sim.undo();
    EXPECT_FALSE(sim.targetsMet());

    // The conditions are changed directly in the level, so the test recomputes before asking
    // again. With no conditions left, the targets count as met.
    level->winConds.clear();
    sim.recompute();
    EXPECT_TRUE(sim.targetsMet());
}

// Below 0 becomes 0, above 1 becomes 1, and a not-a-number becomes 0. The 0.7 between the two
// cases that give 0 makes sure the second really moves the cursor.
TEST(TimeCursor, ClampsAndRefreshesOnlyOnChange) {
    Simulation sim;
    auto level = makeLevel({{u"甲", 0, 0, 1, 1}, {u"乙", 50, 0, 1, 1}});
    sim.start(level);
    struct Case {
        float given, stored;
    } cases[] = {{0.3f, 0.3f}, {-0.5f, 0.0f}, {0.7f, 0.7f}, {kNaN, 0.0f}, {2.0f, 1.0f}, {1.0f, 1.0f}};
    for (const auto& c : cases) {
        sim.setTime(c.given);
        EXPECT_EQ(sim.time(), c.stored) << c.given;
    }
    // An edit brings the cursor's routes up to date at once; the same time again changes nothing.
    sim.setTime(0.5f);
    sim.createRoute(level->city(1), level->city(2), tRouteType::OUR);
    EXPECT_EQ(sim.openRoutes().size(), 1u);
    // The return value tells whether the cursor moved: false for the same time again, true for
    // 0.7. The route created at 0.5 has no close, so it is still open at 0.7.
    EXPECT_FALSE(sim.setTime(0.5f));
    EXPECT_TRUE(sim.setTime(0.7f));
    EXPECT_EQ(sim.openRoutes().size(), 1u);
}

TEST(TimeCursor, FaminesInForceAtTheCursor) {
    Simulation sim;
    auto level = makeLevel({{u"甲", 0, 0, 1, 1}, {u"乙", 50, 0, 1, 1}});
    auto first = addFamine(*level, 2, 0.2f, 0.4f, 0.9f);
    auto second = addFamine(*level, 1, 0.4f, 0.6f, 0.9f);
    // City 7 does not exist. The famine still appears in faminesAt, and famineIn stays 0 for both
    // real cities at time 0 although this famine is in force there.
    auto nowhere = addFamine(*level, 7, 0.0f, 1.0f, 0.9f);  // listed, but marks no city
    sim.start(level);
    EXPECT_EQ(sim.famineIn(level->city(1)), 0);
    EXPECT_EQ(sim.famineIn(level->city(2)), 0);
    // At 0.4 the first famine ends and the second begins, so both are listed. The query takes its
    // own time and does not depend on the cursor, which is still at 0.
    EXPECT_EQ(sim.faminesAt(0.4f), (tList<const tFamine>{first, second, nowhere}));  // both ends included
    sim.setTime(0.3f);
    EXPECT_EQ(sim.famineIn(level->city(1)), 0);
    EXPECT_EQ(sim.famineIn(level->city(2)), 1);
    // Past 0.4 the first famine is over and the second has begun, so the two cities swap their
    // marks.
    sim.setTime(0.5f);
    EXPECT_EQ(sim.famineIn(level->city(1)), 1);
    EXPECT_EQ(sim.famineIn(level->city(2)), 0);
}

}  // namespace
