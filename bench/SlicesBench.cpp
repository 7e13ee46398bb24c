// Cost of a full recomputation of the slices, and of a cursor move, against the size of the log.
#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include "sim/Simulation.h"

namespace {

// The win condition gets a plain pointer to the level that holds it, so the two do not keep each
// other alive; the returned reference must outlive any use of that pointer.
tLevelRef eightCities() {
    auto level = std::make_shared<tLevel>();
    const float pos[8][2] = {{80, 90}, {210, 60}, {330, 140}, {470, 80}, {120, 240}, {260, 300}, {420, 260}, {560, 200}};
    for (int i = 0; i < 8; ++i) {
        auto c = std::make_shared<tCity>();
        c->name = tText{u'城', static_cast<char16_t>(u'1' + i)};
        c->x = pos[i][0];
        c->y = pos[i][1];
        c->present = std::make_shared<tPopulation>();
        // The two values run in opposite directions, from 0.5 and 1.2 in the first city to 1.2 and
        // 0.5 in the last, so each city starts at a sum of 1.7.
        c->present->a = 0.5f + 0.1f * i;
        c->present->b = 1.2f - 0.1f * i;
        level->cities.push_back(c);
    }
    auto profile = [](float aggression, float mortality, float migration) {
        auto p = std::make_shared<tProfile>();
        *p = {aggression, mortality, migration};
        return p;
    };
    level->ourProfile = profile(-0.02f, 0.999f, 60.0f);
    level->otherProfile = profile(-0.05f, 1.001f, 90.0f);
    for (int i = 0; i < 3; ++i) {
        auto f = std::make_shared<tFamine>();
        *f = {0.1f * i, 0.1f * i + 0.3f, 0.98f, 2 * i + 1};
        level->famines.push_back(f);
    }
    auto w = std::make_shared<tWinCond>();
    w->level = level.get();
    w->peopleId = 2;
    w->number = 3.0f;
    level->winConds.push_back(w);
    return level;
}

// A log of the wanted size, made of creates, closes, reopens and removes on random routes.
void fillLog(Simulation& sim, std::size_t size) {
    // The fixed seed repeats the same log for a given size and standard library, which keeps
    // timings comparable between runs.
    std::mt19937 rng(20240611);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    // Gives 0.0 to 1.0 inclusive in steps of 0.005.
    auto time = [&] { return static_cast<float>(pick(201)) / 200.0f; };
    tList<const tArrow> routes;
    sim.holdSlices(true);
    while (sim.events().size() < size) {
        const int action = pick(20);
        // The first pass must create, since pick(0) would ask for an empty range. After that 8 in
        // 20 actions create, 6 close, 3 reopen and 3 remove.
        if (routes.empty() || action < 8) {
            // The offset of 1 to 7 keeps q different from p: p = 6 with an offset of 4 gives 10 %
            // 8 = 2.
            const int p = pick(8), q = (p + 1 + pick(7)) % 8;
            auto r = std::make_shared<tArrow>();
            r->from = sim.level()->cities[p];
            r->toward = sim.level()->cities[q];
            r->arrowType = static_cast<tRouteType>(1 + pick(3));
            r->startTime = time();
            r->init();
            routes.push_back(r);
            sim.addEvent(r, tEventType::CREATE, r->startTime);
        } else {
            // Removed routes stay in this list, so later events can name them again.
            const auto& r = routes[pick(static_cast<int>(routes.size()))];
            if (action < 14) sim.addEvent(r, tEventType::CLOSE, time());
            else if (action < 17) sim.addEvent(r, tEventType::REOPEN, time());
            else sim.addEvent(r, tEventType::REMOVE, r->startTime);
        }
    }
    sim.holdSlices(false);
}

// The log is built before the timed loop, so only recompute() and the read of its result are
// measured.
void BM_UpdateSlices(benchmark::State& state) {
    Simulation sim;
    sim.start(eightCities());
    fillLog(sim, static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        sim.recompute();
        benchmark::DoNotOptimize(sim.totals()[200].a);
    }
}
BENCHMARK(BM_UpdateSlices)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_CursorMove(benchmark::State& state) {
    Simulation sim;
    sim.start(eightCities());
    fillLog(sim, static_cast<std::size_t>(state.range(0)));
    sim.recompute();
    int k = 0;
    for (auto _ : state) {
        // Runs through 1/201 to 200/201 and starts over, so the time changes on each pass, stays
        // off both ends and never equals a multiple of 1/200 used in the log.
        sim.setTime(static_cast<float>(k++ % 200 + 1) / 201.0f);
        benchmark::DoNotOptimize(sim.openRoutes().data());
    }
}
BENCHMARK(BM_CursorMove)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
