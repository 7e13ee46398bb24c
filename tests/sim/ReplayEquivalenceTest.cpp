// The quick recomputation against a plain one that replays the whole sorted log at every step.
#include <map>
#include <gtest/gtest.h>
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <iostream>
#include <random>
#include <unordered_set>
#include "tests/support/LevelBuilder.h"

namespace {

// ---- The plain recomputation, written straight from the rules, slow on purpose. ----

tList<const tArrow> plainGetArrows(const tList<const tGameEvent>& events, float t) {
    tList<const tGameEvent> sorted = events;
    std::sort(sorted.begin(), sorted.end(), [](const auto& l, const auto& r) { return l->Compare(*r) < 0; });
    std::unordered_set<const tArrow*> removed;
    for (const auto& e : events)
        if (e->eventType == tEventType::REMOVE) removed.insert(e->arrow.get());
    // A reopen or a close is taken back, as if never made, by a close of its route made after it
    // at an earlier time: the route is closed from there on, as that close says.
    std::unordered_set<const tGameEvent*> takenBack;
    for (std::size_t i = 0; i < events.size(); ++i)
        if (events[i]->eventType == tEventType::REOPEN || events[i]->eventType == tEventType::CLOSE)
            for (std::size_t j = i + 1; j < events.size(); ++j)
                if (events[j]->eventType == tEventType::CLOSE && events[j]->arrow == events[i]->arrow &&
                    events[j]->time < events[i]->time)
                    takenBack.insert(events[i].get());
    tList<const tArrow> result;
    for (const auto& e : sorted) {
        if (!(e->time <= t) || takenBack.count(e.get())) continue;
        tList<const tArrow> kept;
        for (const auto& r : result)
            if (r->overLap(*e->arrow) == 0) kept.push_back(r);
        result = kept;
        if (e->eventType == tEventType::CREATE || (e->eventType == tEventType::REOPEN && !removed.count(e->arrow.get())))
            result.push_back(e->arrow);
    }
    return result;
}

// Every listed route, newest first, and each logged route's end time.
tList<const tArrow> plainGetAllArrow(const tList<const tGameEvent>& events, std::map<const tArrow*, float>& ends) {
    // Walks the log in logged order, not by time, so the last event on a route decides its end.
    // Create, close at 0.8, then reopen gives 1.0, 0.8 and 1.0 again. A remove takes the route off
    // the list but leaves its end time, and a reopen does not list it again.
    tList<const tArrow> result;
    for (const auto& e : events) {
        switch (e->eventType) {
        case tEventType::CREATE: result.insert(result.begin(), e->arrow); ends[e->arrow.get()] = 1.0f; break;
        case tEventType::CLOSE: ends[e->arrow.get()] = e->time; break;
        case tEventType::REOPEN: ends[e->arrow.get()] = 1.0f; break;
        case tEventType::REMOVE:
            if (auto it = std::find(result.begin(), result.end(), e->arrow); it != result.end()) result.erase(it);
            break;
        }
    }
    return result;
}

// Not symmetric: y wins ties and also wins whenever either value is not a number. With x not a
// number and y 0.7 the result is 0.7; with y not a number the result is not a number. The callers
// put the cap or the amount in a fixed position for this reason, so the arguments must not be
// swapped.
double minRule(double x, double y) { return (y <= x || x != x || y != y) ? y : x; }

struct Slices {
    std::vector<std::array<tPopulation, kSliceCount>> city;
    std::array<tPopulation, kSliceCount> total;
};

// Computes the history step by step: copy the previous slice, then migration, famines, the fight
// with mortality, and last the totals. Each stage works on what the one before left, and the
// results are compared bit for bit, so neither the order nor the places where a double is rounded
// to float may change.
Slices plainSlices(const tLevel& level, const tList<const tGameEvent>& events) {
    const auto& cities = level.cities;
    const tProfile& O = *level.ourProfile;
    const tProfile& X = *level.otherProfile;
    // Finds a city by its reference. Both ends of a route must be cities of this level, since a
    // miss would give an index past the end.
    auto index = [&](const tCityRef& c) { return std::find(cities.begin(), cities.end(), c) - cities.begin(); };
    Slices s;
    s.city.resize(cities.size());
    for (std::size_t c = 0; c < cities.size(); ++c) {
        s.city[c][0] = *cities[c]->present;
        s.total[0].plus(*cities[c]->present);
    }
    float t = 0.0f;
    for (int i = 1; i <= 200; ++i) {
        // Routes and famines are chosen with t still at the start of the step, (i - 1) / 200. A
        // route created at 0.5 therefore first shows in slice 101, not in slice 100.
        const tList<const tArrow> R = plainGetArrows(events, t);
        tList<tFamine> F;
        for (const auto& f : level.famines)
            if (f->start <= t && f->stop >= t) F.push_back(f);
        // Divided anew each time instead of adding 1/200 repeatedly, so no rounding error builds
        // up and the last step lands exactly on 1.
        t = static_cast<float>(i) / 200.0f;
        // All cities are carried over before any route acts, because a route writes to two of
        // them.
        for (auto& c : s.city) c[i] = c[i - 1];
        // People move from the toward city Q to the from city S. Routes act one after another on
        // the running amounts, so with 0.007 in Q and two routes able to draw 0.005, the second
        // gets about 0.002.
        for (const auto& r : R) {
            tPopulation& S = s.city[index(r->from)][i];
            tPopulation& Q = s.city[index(r->toward)][i];
            if (carriesOur(r->arrowType)) {
                // Speed over distance, capped by what Q holds: 60 over 10000 moves 0.006. A
                // distance of 0 gives an infinite quotient, so the whole amount moves. A negative
                // amount is below the quotient and moves as well.
                const double m = minRule(double(O.migration) / r->distance, Q.a);
                S.a = float(S.a + m);
                Q.a = float(Q.a - m);
            }
            if (carriesOther(r->arrowType)) {
                const double m = minRule(double(X.migration) / r->distance, Q.b);
                S.b = float(S.b + m);
                Q.b = float(Q.b - m);
            }
        }
        // Famines covering the same city multiply in list order, with a rounding to float after
        // each. The id indexes directly, so it must name an existing city here.
        for (const auto& f : F) {
            tPopulation& p = s.city[f->cityId - 1][i];
            p.a = float(double(p.a) * f->rate);
            p.b = float(double(p.b) * f->rate);
        }
        for (auto& c : s.city) {
            // Both amounts are read before either is written, so each side fights the other's
            // strength from before the fight.
            const double a = c[i].a, b = c[i].b;
            // With a = 2, b = 1 and an other aggression of -0.1, u is 0.1 and a becomes 2 - 2 *
            // 0.1 = 1.8 before mortality. u is rounded to float while w stays a double, and the
            // bit comparison depends on that difference.
            const float u = float(minRule(a, -double(X.aggression) * b));
            const double w = minRule(b, -double(O.aggression) * a);
            c[i].a = float((a - a * double(u)) * O.mortality);
            c[i].b = float((b - b * w) * X.mortality);
        }
        for (auto& c : s.city) s.total[i].plus(c[i]);
    }
    return s;
}

// ---- Snapshots of everything the recomputation and the view produce. ----

struct Snapshot {
    std::vector<std::uint32_t> bits;  // every slice and total, bit for bit
    tList<const tArrow> all, current;
    std::vector<float> endTimes;
    bool operator==(const Snapshot&) const = default;
};

// Bits instead of values: a not-a-number equals itself this way, and 0 differs from -0.
void pushBits(Snapshot& s, const tPopulation& p) {
    s.bits.push_back(std::bit_cast<std::uint32_t>(p.a));
    s.bits.push_back(std::bit_cast<std::uint32_t>(p.b));
}

// Pushes cities in order, then totals, then the end times in the order of known. plain must push
// in the same order for the vectors to line up.
Snapshot quick(const Simulation& sim, const tList<const tArrow>& known) {
    Snapshot s;
    for (std::size_t c = 0; c < sim.level()->cities.size(); ++c)
        for (const auto& p : sim.cityHistory(c)) pushBits(s, p);
    for (const auto& p : sim.totals()) pushBits(s, p);
    s.all = sim.allRoutes();
    s.current = sim.openRoutes();
    for (const auto& a : known) s.endTimes.push_back(sim.endTime(*a));
    return s;
}

// Takes just the level, the log and the cursor time from the simulation and works out the rest
// itself, so a mistake in the quick results cannot leak into the reference.
Snapshot plain(const Simulation& sim, const tList<const tArrow>& known) {
    const Slices slices = plainSlices(*sim.level(), sim.events());
    Snapshot s;
    for (const auto& c : slices.city)
        for (const auto& p : c) pushBits(s, p);
    for (const auto& p : slices.total) pushBits(s, p);
    std::map<const tArrow*, float> ends;
    s.all = plainGetAllArrow(sim.events(), ends);
    s.current = plainGetArrows(sim.events(), sim.time());
    // A route no event names (its create undone) runs to the far end.
    for (const auto& a : known) s.endTimes.push_back(ends.count(a.get()) ? ends[a.get()] : 1.0f);
    return s;
}

// The plan's stretches of open time say the same as asking which routes are open: at every step's
// time and at every event's own time, where the order of events decides.
void expectSpansMatchOpenRoutes(const Simulation& sim) {
    const std::vector<RouteReplay::Span> spans = sim.openSpans();
    std::vector<float> times;
    for (int i = 0; i <= 200; ++i) times.push_back(static_cast<float>(i) / 200.0f);
    for (const auto& e : sim.events()) times.push_back(e->time);
    for (float t : times) {
        std::vector<const tArrow*> open, spanned;
        for (const auto& a : sim.routesAt(t)) open.push_back(a.get());
        for (const auto& s : spans)
            if (s.holds(t)) spanned.push_back(s.route);
        std::sort(open.begin(), open.end());
        std::sort(spanned.begin(), spanned.end());
        ASSERT_EQ(open, spanned) << "at time " << t;
    }
    // A reopened route's stretches never touch: one that goes on is one stretch.
    for (std::size_t i = 0; i < spans.size(); ++i)
        for (std::size_t j = i + 1; j < spans.size(); ++j)
            if (spans[i].route == spans[j].route) {
                ASSERT_FALSE(spans[i].to == spans[j].from || spans[j].to == spans[i].from);
            }
}

// The variable repeats a printed run; without it each run draws a fresh seed.
std::uint32_t testSeed() {
    if (const char* given = std::getenv("VELDRANE_TEST_SEED")) return std::strtoul(given, nullptr, 10);
    return std::random_device{}();
}

TEST(ReplayEquivalence, RandomLogsGiveTheSameHistoryAsThePlainReplay) {
    const std::uint32_t seed = testSeed();
    std::cout << "seed " << seed << " (set VELDRANE_TEST_SEED to repeat)\n";
    RecordProperty("seed", std::to_string(seed));
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    // Half of the times fall exactly on a step, where the order of events matters most.
    auto randomTime = [&] {
        return pick(2) ? static_cast<float>(pick(201)) / 200.0f : std::uniform_real_distribution<float>(0, 1)(rng);
    };

    constexpr int kRounds = 12;
    size_t eventsInAllRounds = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Simulation sim;
        auto level = makeLevel({{u"甲", 100, 100, 1.0f, 0.5f},
                                {u"乙", 200, 120, 0.2f, 1.5f},
                                {u"丙", 150, 250, 0.8f, 0.8f},
                                {u"丁", 320, 200, 0.0f, 0.3f},
                                {u"戊", 60, 300, 2.0f, 0.0f}});
        level->ourProfile = makeProfile(-0.02f, 0.999f, 60.0f);
        level->otherProfile = makeProfile(-0.05f, 1.001f, 90.0f);
        addFamine(*level, 2, 0.1f, 0.3f, 0.97f);
        addFamine(*level, 4, 0.25f, 0.25f, 0.5f);
        addFamine(*level, 2, 0.2f, 0.9f, 0.99f);
        sim.start(level);
        tList<const tArrow> known;

        for (int step = 0; step < 60; ++step) {
            const int action = pick(11);
            auto someOpen = [&]() -> tArrowRef {
                const auto& open = sim.openRoutes();
                return open.empty() ? nullptr : open[pick(int(open.size()))];
            };
            if (action < 2) {
                sim.setTime(randomTime());
            } else if (action < 5) {
                const int p = pick(5), q = (p + 1 + pick(4)) % 5;
                sim.createRoute(level->cities[p], level->cities[q], static_cast<tRouteType>(1 + pick(3)));
                if (!sim.events().empty() && sim.events().back()->eventType == tEventType::CREATE &&
                    std::find(known.begin(), known.end(), sim.events().back()->arrow) == known.end())
                    known.push_back(sim.events().back()->arrow);
            } else if (action == 5) {
                if (auto r = someOpen()) sim.closeRoute(r);
            } else if (action == 6) {
                if (auto r = someOpen()) sim.removeRoute(r);
            } else if (action == 7) {
                if (auto r = someOpen()) sim.reopenRoute(r);
            } else if (action == 8) {
                sim.undo();
            } else if (action == 9) {
                sim.redo();
            } else if (!known.empty()) {
                // Logs the input handling would not make: any event on any route at any time.
                sim.addEvent(known[pick(int(known.size()))], static_cast<tEventType>(pick(4)), randomTime());
            }
            const Snapshot fast = quick(sim, known);
            const Snapshot slow = plain(sim, known);
            ASSERT_EQ(fast.bits, slow.bits) << "slices differ at step " << step;
            ASSERT_EQ(fast.all, slow.all) << "route lists differ at step " << step;
            ASSERT_EQ(fast.current, slow.current) << "open routes differ at step " << step;
            ASSERT_EQ(fast.endTimes, slow.endTimes) << "end times differ at step " << step;
            ASSERT_NO_FATAL_FAILURE(expectSpansMatchOpenRoutes(sim)) << "spans differ at step " << step;
        }
        eventsInAllRounds += sim.events().size();
    }
    // The rounds are only worth something if the logs grew. Counted over all rounds: a single
    // round can end short by chance (about one seed in fifty left one at 10 events).
    EXPECT_GT(eventsInAllRounds, size_t(kRounds) * 10);
}

}  // namespace
