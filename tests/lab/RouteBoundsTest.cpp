// The par proof's rules against brute force: on small chapters, random schedules of route kinds (open
// over several stretches, reopened, several routes of one kind) played on the game's simulation stay
// inside the bounds, no set of kinds with a winning schedule is ruled out, and a still city pair's
// far past depends on the count of open steps alone.
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include "lab/LabChapter.h"
#include "lab/ParProof.h"
#include "lab/RouteBounds.h"
#include "lab/ScheduleSearch.h"
#include "sim/Simulation.h"
#include "sim/TargetReading.h"

namespace {

constexpr int kSteps = 200;

struct Fixture {
    const char* name;
    float aggression[2];  // our people's, the other people's
    float mortality[2];
    float famine[2];  // start and stop of a famine in the first city; none when they are equal
    float rate = 0.96f;  // the famine's factor a step: above one, a boom
};

// Three cities at different distances, both peoples in most; the features each rule must bound.
const Fixture kFixtures[] = {
    {"FamineAndMortality", {0.0f, 0.0f}, {0.995f, 1.0f}, {0.3f, 0.6f}},
    {"Thinning", {-0.01f, -0.008f}, {1.0f, 1.0f}, {0.3f, 0.6f}},
    {"Swelling", {0.008f, -0.008f}, {1.0f, 0.998f}, {0.3f, 0.6f}},
    {"LateFamine", {0.0f, 0.0f}, {0.995f, 1.0f}, {0.9f, 1.0f}},
    {"Still", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}},
    {"SwellingAndBoom", {0.008f, -0.008f}, {1.0f, 0.998f}, {0.3f, 0.6f}, 1.01f},
};

void PrintTo(const Fixture& f, std::ostream* out) { *out << f.name; }

tLevelRef makeLevel(const Fixture& f) {
    auto level = std::make_shared<tLevel>();
    const float at[3][4] = {{150, 150, 0.6f, 0.2f}, {330, 120, 0.2f, 0.5f}, {260, 300, 0.4f, 0.3f}};
    for (const auto& c : at) {
        auto city = std::make_shared<tCity>();
        city->x = c[0];
        city->y = c[1];
        city->present = std::make_shared<tPopulation>();
        city->present->a = c[2];
        city->present->b = c[3];
        level->cities.push_back(city);
    }
    level->ourProfile = std::make_shared<tProfile>(tProfile{f.aggression[0], f.mortality[0], 700.0f});
    level->otherProfile = std::make_shared<tProfile>(tProfile{f.aggression[1], f.mortality[1], 500.0f});
    if (f.famine[0] < f.famine[1])
        level->famines.push_back(std::make_shared<tFamine>(tFamine{f.famine[0], f.famine[1], f.rate, 1}));
    level->arrowOUR = level->arrowOTHER = level->arrowBOTH = true;
    return level;
}

// The level with these targets: (city from 1 or 0 for all, people 1 or 2, greater, threshold).
struct Want {
    int city, people;
    bool greater;
    float number;
};
tLevelRef withTargets(const tLevelRef& base, const std::vector<Want>& wants) {
    auto level = std::make_shared<tLevel>(*base);
    level->winConds.clear();
    for (const Want& w : wants) {
        auto t = std::make_shared<tWinCond>();
        t->level = level.get();
        t->cityId = w.city;
        t->peopleId = w.people;
        t->condType = w.greater ? 1 : 0;
        t->number = w.number;
        level->winConds.push_back(t);
    }
    return level;
}

// Every far-past amount a target can test: each city's two peoples, then the totals.
std::vector<Want> everyAmount() {
    std::vector<Want> all;
    for (int city = 0; city <= 3; ++city)
        for (int people = 1; people <= 2; ++people) all.push_back({city, people, true, 0.0f});
    return all;
}

// A schedule: for each kind, the steps (1..200) its route is open, as stretches [from, to).
using Stretches = std::vector<std::pair<int, int>>;

Stretches randomStretches(std::mt19937& random) {
    Stretches s;
    const int count = std::uniform_int_distribution<int>(1, 3)(random);
    std::vector<int> edges;
    for (int i = 0; i < 2 * count; ++i) edges.push_back(std::uniform_int_distribution<int>(1, kSteps + 1)(random));
    std::sort(edges.begin(), edges.end());
    for (int i = 0; i < 2 * count; i += 2)
        if (edges[static_cast<std::size_t>(i)] < edges[static_cast<std::size_t>(i) + 1])
            s.emplace_back(edges[static_cast<std::size_t>(i)], edges[static_cast<std::size_t>(i) + 1]);
    return s;
}

// Plays the schedule through the simulation's own log: one route per kind, created at its first
// stretch, closed and reopened at the others' edges. A route of step i acts from time (i - 1) / 200.
void play(Simulation& sim, const tLevelRef& level, const std::vector<RouteKind>& kinds,
          const std::vector<Stretches>& schedule) {
    sim.start(level);
    sim.holdSlices(true);
    auto timeOf = [](int step) { return static_cast<float>(step - 1) / 200.0f; };
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        if (schedule[k].empty()) continue;
        auto route = std::make_shared<tArrow>();
        route->from = level->cities[static_cast<std::size_t>(kinds[k].from)];
        route->toward = level->cities[static_cast<std::size_t>(kinds[k].toward)];
        route->arrowType = static_cast<tRouteType>(kinds[k].type);
        route->startTime = timeOf(schedule[k][0].first);
        route->init();
        bool first = true;
        for (const auto& [from, to] : schedule[k]) {
            sim.addEvent(route, first ? tEventType::CREATE : tEventType::REOPEN, timeOf(from));
            first = false;
            if (to <= kSteps) sim.addEvent(route, tEventType::CLOSE, timeOf(to));
        }
    }
    sim.holdSlices(false);
}

std::vector<RouteKind> allKinds() {
    std::vector<RouteKind> kinds;
    for (int from = 0; from < 3; ++from)
        for (int toward = 0; toward < 3; ++toward)
            if (from != toward)
                for (int type = 1; type <= 3; ++type) kinds.push_back({from, toward, type});
    return kinds;
}

// The sets tried: every single kind and every pair of kinds on different pairs of cities or the same.
std::vector<std::vector<RouteKind>> kindSets() {
    const auto kinds = allKinds();
    std::vector<std::vector<RouteKind>> sets;
    for (const auto& k : kinds) sets.push_back({k});
    for (std::size_t i = 0; i < kinds.size(); i += 2)
        for (std::size_t j = i + 1; j < kinds.size(); j += 3) sets.push_back({kinds[i], kinds[j]});
    return sets;
}

class RouteBoundsAgainstBruteForce : public testing::TestWithParam<Fixture> {};

TEST_P(RouteBoundsAgainstBruteForce, EveryScheduleStaysInsideTheBounds) {
    const tLevelRef level = withTargets(makeLevel(GetParam()), everyAmount());
    const RouteBounds bounds(*level);
    ASSERT_TRUE(bounds.usable());
    std::mt19937 random(7);
    Simulation sim;
    for (const auto& kinds : kindSets()) {
        std::vector<RouteBounds::Range> ranges;
        for (std::size_t t = 0; t < level->winConds.size(); ++t) ranges.push_back(bounds.farPast(kinds, t));
        for (int trial = 0; trial < 30; ++trial) {
            std::vector<Stretches> schedule;
            for (std::size_t k = 0; k < kinds.size(); ++k) schedule.push_back(randomStretches(random));
            play(sim, level, kinds, schedule);
            for (std::size_t t = 0; t < level->winConds.size(); ++t) {
                const tWinCond& w = *level->winConds[t];
                const tPopulation* far = sim.farPast(w);
                const double v = w.peopleId == 1 ? far->a : far->b;
                EXPECT_LE(ranges[t].low, v) << "target " << t << " kinds " << kinds.size();
                EXPECT_GE(ranges[t].high, v) << "target " << t << " kinds " << kinds.size();
            }
        }
    }
}

// For schedules that win narrowly chosen targets (just under what the schedule reaches, two or
// three at once, of both kinds), the proof's rules must leave their set of kinds standing.
TEST_P(RouteBoundsAgainstBruteForce, NoSetWithAWinningScheduleIsRuledOut) {
    const tLevelRef base = makeLevel(GetParam());
    const tLevelRef measure = withTargets(base, everyAmount());
    std::mt19937 random(11);
    Simulation sim, empty;
    empty.start(measure);
    int refutable = 0;
    for (const auto& kinds : kindSets()) {
        for (int trial = 0; trial < 10; ++trial) {
            std::vector<Stretches> schedule;
            for (std::size_t k = 0; k < kinds.size(); ++k) schedule.push_back(randomStretches(random));
            play(sim, measure, kinds, schedule);
            // Targets on what moved most from the empty plan, pointing the way it moved.
            std::vector<std::pair<double, Want>> moved;
            for (const auto& w : measure->winConds) {
                const tPopulation* now = sim.farPast(*w);
                const tPopulation* was = empty.farPast(*w);
                const double v = w->peopleId == 1 ? now->a : now->b;
                const double before = w->peopleId == 1 ? was->a : was->b;
                const bool up = v > before;
                const float margin = static_cast<float>(std::max(3e-6, std::fabs(v) * 2e-5));
                moved.push_back({std::fabs(v - before), {w->cityId, w->peopleId, up,
                                                         static_cast<float>(up ? v - margin : v + margin)}});
            }
            std::sort(moved.begin(), moved.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
            std::vector<Want> wants;
            for (std::size_t i = 0; i < 3; ++i) wants.push_back(moved[i].second);
            const tLevelRef level = withTargets(base, wants);
            play(sim, level, kinds, schedule);
            if (!sim.targetsMet()) continue;
            // Against the empty plan, so that the test knows the targets are not met for free.
            Simulation none;
            none.start(level);
            if (!none.targetsMet()) ++refutable;
            const RouteBounds bounds(*level);
            const auto refuted = bounds.refute(kinds);
            EXPECT_FALSE(refuted) << "rule " << (refuted ? refuted->rule : -1) << " ruled out a set a schedule wins";
        }
    }
    EXPECT_GT(refutable, 50) << "the winning schedules must need their routes";
}

// Every amount a schedule reaches, asked for at once just under what it reached (both totals and
// each city's two peoples): the weighted total of both peoples and each rule must let it through,
// however close that brings every bound to what the schedule did.
TEST_P(RouteBoundsAgainstBruteForce, NoSetIsRuledOutWhenEveryAmountIsAskedForAtOnce) {
    const tLevelRef base = makeLevel(GetParam());
    const tLevelRef measure = withTargets(base, everyAmount());
    std::mt19937 random(13);
    Simulation sim;
    for (const auto& kinds : kindSets()) {
        for (int trial = 0; trial < 4; ++trial) {
            std::vector<Stretches> schedule;
            for (std::size_t k = 0; k < kinds.size(); ++k) schedule.push_back(randomStretches(random));
            play(sim, measure, kinds, schedule);
            std::vector<Want> wants;
            for (const auto& w : measure->winConds) {
                const tPopulation* far = sim.farPast(*w);
                const double v = w->peopleId == 1 ? far->a : far->b;
                wants.push_back({w->cityId, w->peopleId, true, static_cast<float>(v - std::max(3e-6, v * 2e-5))});
            }
            const tLevelRef level = withTargets(base, wants);
            play(sim, level, kinds, schedule);
            ASSERT_TRUE(sim.targetsMet());
            const auto refuted = RouteBounds(*level).refute(kinds);
            EXPECT_FALSE(refuted) << "rule " << (refuted ? refuted->rule : -1) << " ruled out a set a schedule wins";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RouteBoundsAgainstBruteForce, testing::ValuesIn(kFixtures),
                         [](const testing::TestParamInfo<Fixture>& info) { return std::string(info.param.name); });

// Each rule must also rule something out where the answer is known, or it proves nothing.
TEST(RouteBounds, EachRuleRulesOutWhatCannotWin) {
    const tLevelRef base = makeLevel(kFixtures[3]);
    auto ruleFor = [&](const std::vector<Want>& wants, const std::vector<RouteKind>& kinds) {
        const auto refuted = RouteBounds(*withTargets(base, wants)).refute(kinds);
        return refuted ? static_cast<int>(refuted->rule) : -1;
    };
    // 1.2 of our people, 0.995 of each kept a step: no more than 0.44 of them reach any city.
    EXPECT_EQ(ruleFor({{2, 1, true, 0.5f}}, allKinds()), RouteBounds::kReach);
    // Each of cities 2 and 3 could hold 0.3, but not both: 0.6 is more than there is.
    EXPECT_EQ(ruleFor({{2, 1, true, 0.3f}}, allKinds()), -1);
    EXPECT_EQ(ruleFor({{2, 1, true, 0.3f}, {3, 1, true, 0.3f}}, allKinds()), RouteBounds::kTogether);
    // The other people of city 2 (0.5) could reach city 1 in the famine's last step, but at
    // 500 / (180^2 + 30^2) a step they take 33 steps, most of them in the famine.
    const std::vector<RouteKind> into1{{0, 1, 2}};
    EXPECT_EQ(ruleFor({{1, 2, true, 0.3f}}, into1), -1);
    EXPECT_EQ(ruleFor({{1, 2, true, 0.4f}}, into1), RouteBounds::kCapacity);
    // Where our people swell the other, the other's total grows at most as fast as our people can
    // be where it lives: with every people's total as that bound nothing is ruled out, with what
    // each city can hold a total of 0.95 (from 1.0) is.
    const tLevelRef swelling = makeLevel(kFixtures[2]);
    const std::vector<RouteKind> ourInto1{{0, 1, 1}};
    EXPECT_EQ(RouteBounds(*withTargets(swelling, {{0, 2, true, 0.8f}})).refute(ourInto1), std::nullopt);
    const auto capped = RouteBounds(*withTargets(swelling, {{0, 2, true, 0.95f}})).refute(ourInto1);
    ASSERT_TRUE(capped);
    EXPECT_EQ(capped->rule, RouteBounds::kCityCaps);
    // There the other people gains what ours lose, and the famine in city 1, which city 3 taking
    // both peoples from city 2 leaves alone, takes from both: 0.3 of ours and 1.3 of the other
    // people could each be left, but not together.
    const std::vector<RouteKind> bothInto3{{2, 1, 3}};
    EXPECT_EQ(RouteBounds(*withTargets(swelling, {{0, 1, true, 0.3f}})).refute(bothInto3), std::nullopt);
    EXPECT_EQ(RouteBounds(*withTargets(swelling, {{0, 2, true, 1.3f}})).refute(bothInto3), std::nullopt);
    const auto together = RouteBounds(*withTargets(swelling, {{0, 1, true, 0.3f}, {0, 2, true, 1.3f}})).refute(bothInto3);
    ASSERT_TRUE(together);
    EXPECT_EQ(together->rule, RouteBounds::kBothPeoples);
}

// Where a closed step leaves the cities as they were, a route's far past is its count of open steps.
TEST(RouteBounds, AStillPairDependsOnTheCountOfOpenStepsAlone) {
    const tLevelRef level = withTargets(makeLevel(kFixtures[4]), everyAmount());
    const RouteBounds bounds(*level);
    std::mt19937 random(3);
    Simulation spread, first;
    for (const RouteKind& kind : allKinds()) {
        ASSERT_TRUE(bounds.stillWhenClosed(kind));
        for (int trial = 0; trial < 6; ++trial) {
            const Stretches s = randomStretches(random);
            int open = 0;
            for (const auto& [from, to] : s) open += std::min(to, kSteps + 1) - from;
            play(spread, level, {kind}, {s});
            play(first, level, {kind}, {open ? Stretches{{1, 1 + open}} : Stretches{}});
            for (std::size_t c = 0; c < 3; ++c) {
                EXPECT_EQ(spread.cityHistory(c)[kSteps].a, first.cityHistory(c)[kSteps].a);
                EXPECT_EQ(spread.cityHistory(c)[kSteps].b, first.cityHistory(c)[kSteps].b);
            }
        }
    }
    EXPECT_FALSE(RouteBounds(*withTargets(makeLevel(kFixtures[0]), everyAmount())).stillWhenClosed({0, 1, 1}));
}

// A route replaced or closed before it acts is no route; one reopened over a gap is one.
TEST(RouteBounds, RoutesThatActAreCountedOnce) {
    const tLevelRef level = withTargets(makeLevel(kFixtures[0]), {});
    Simulation sim;
    play(sim, level, {{0, 1, 1}, {1, 2, 3}, {2, 0, 2}}, {{{5, 20}, {60, 90}}, {{30, 201}}, {}});
    EXPECT_EQ(sim.routesThatAct(), 2u);
    sim.setTime(0.5f);
    sim.createRoute(level->cities[0], level->cities[2], tRouteType::OUR);
    sim.createRoute(level->cities[0], level->cities[2], tRouteType::BOTH);  // at the same time: the first never acts
    EXPECT_EQ(sim.routesThatAct(), 3u);
}

}  // namespace

namespace {

// The proof deals out every set of kinds once: C(18, k) sets of the 18 kinds of a three-city chapter.
TEST(ParProof, CountsEverySetOfKindsOnce) {
    const tLevelRef level = withTargets(makeLevel(kFixtures[0]), {{2, 1, true, 0.9f}});
    const long expected[] = {18, 153, 816, 3060};
    for (int routes = 1; routes <= 4; ++routes) {
        const KindSetProof proof = proveNoPlanOf(level, routes, routes % 2 + 1);
        EXPECT_EQ(proof.kinds, 18);
        EXPECT_EQ(proof.sets, expected[routes - 1]) << routes;
        long accounted = proof.untouched + proof.counted + proof.left;
        for (long n : proof.byRule) accounted += n;
        EXPECT_EQ(accounted, proof.sets) << routes;
    }
}

}  // namespace

namespace {

// A race over the schedules of sets of kinds finds a plan the Simulation plays to a win, the same
// one on any number of threads, for targets a schedule of two stretches was seen to meet; sets on a
// shared pair of cities are not raced, and a budget below its first round finds nothing.
TEST(ScheduleRace, FindsAWinningPlanWhateverTheThreads) {
    const tLevelRef base = makeLevel(kFixtures[0]);
    const tLevelRef measure = withTargets(base, everyAmount());
    const std::vector<RouteKind> kind{{0, 1, 1}};
    Simulation sim, empty;
    play(sim, measure, kind, {{{5, 40}, {120, 160}}});
    empty.start(measure);
    // Nine tenths of the way from the empty plan to what the schedule reached, on the two amounts it
    // moved most: the empty plan misses them, the schedule meets them.
    std::vector<std::pair<double, Want>> moved;
    for (const auto& w : measure->winConds) {
        const double v = w->peopleId == 1 ? sim.farPast(*w)->a : sim.farPast(*w)->b;
        const double before = w->peopleId == 1 ? empty.farPast(*w)->a : empty.farPast(*w)->b;
        moved.push_back({std::fabs(v - before), {w->cityId, w->peopleId, v > before, static_cast<float>(before + 0.9 * (v - before))}});
    }
    std::sort(moved.begin(), moved.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
    const tLevelRef level = withTargets(base, {moved[0].second, moved[1].second});
    Simulation none;
    none.start(level);
    ASSERT_FALSE(none.targetsMet());
    const std::vector<std::vector<RouteKind>> sets{{{1, 2, 3}}, kind};
    std::optional<ScheduleFind> found[2];
    for (int threads : {1, 3}) {
        ScheduleRace race(level, sets, 4'000'000, threads);
        while (!race.done()) race.runBatch();
        found[threads / 2] = race.found();
    }
    ASSERT_TRUE(found[0]);
    EXPECT_EQ(found[0]->set, 1u);
    std::string error;
    EXPECT_TRUE(planTextWins(level, found[0]->plan, error)) << error << "\n" << found[0]->plan;
    ASSERT_TRUE(found[1]);
    EXPECT_EQ(found[1]->plan, found[0]->plan);

    ScheduleRace sharedPair(level, {{{0, 1, 1}, {1, 0, 2}}}, 4'000'000, 1);
    EXPECT_TRUE(sharedPair.done());
    ScheduleRace tooLittle(level, sets, 1000, 1);
    EXPECT_TRUE(tooLittle.done());
    EXPECT_FALSE(tooLittle.found());
}

}  // namespace
