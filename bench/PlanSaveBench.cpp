// What one edit's save costs the frame with a long history: the plan's text made from the history,
// then written at once (two syncs) or handed to the save queue.
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include "game/PlanStore.h"
#include "game/UserFiles.h"
#include "sim/Workbench.h"

namespace {

tLevelRef twoCities() {
    auto level = std::make_shared<tLevel>();
    for (int i = 0; i < 2; ++i) {
        auto c = std::make_shared<tCity>();
        c->name = i ? u"乙" : u"甲";
        c->x = 100.0f + 300.0f * float(i);
        c->y = 150.0f;
        c->present = std::make_shared<tPopulation>(tPopulation{1.0f, 1.0f});
        level->cities.push_back(c);
    }
    auto profile = std::make_shared<tProfile>();
    *profile = {-0.02f, 0.999f, 60.0f};
    level->ourProfile = level->otherProfile = profile;
    level->arrowOUR = level->arrowOTHER = level->arrowBOTH = true;
    return level;
}

// A history of `steps` edits on a chapter of two cities, as long as a kept plan may be.
struct tLongHistory {
    Simulation sim;
    tWorkbench bench{sim};
    explicit tLongHistory(std::size_t steps) {
        bench.start(twoCities());
        bench.holdSlices(true);
        for (std::size_t k = 0; k < steps; ++k) {
            bench.apply({.kind = PlanAction::TIME, .time = float(k % 7) / 7.0f});
            bench.apply({.kind = PlanAction::CREATE, .from = 1 + int(k % 2), .toward = 2 - int(k % 2),
                         .arrowType = tRouteType(1 + int(k % 3))});
        }
        bench.holdSlices(false);
    }
};

std::filesystem::path scratchFolder() {
    const auto folder = std::filesystem::temp_directory_path() / "veldrane-bench-plans";
    std::filesystem::create_directories(folder);
    return folder;
}

void BM_PlanSaveWrittenOnTheFrame(benchmark::State& state) {
    const tLongHistory history(std::size_t(state.range(0)));
    const tPlayerFolders folders{{scratchFolder().string()}};
    tPlanStore store(folders);
    store.begin(1, history.sim.level());
    for (auto _ : state) benchmark::DoNotOptimize(writeUserFile(folders, "bench.plan", store.fileText(history.sim)));
}
BENCHMARK(BM_PlanSaveWrittenOnTheFrame)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_PlanSaveQueued(benchmark::State& state) {
    const tLongHistory history(std::size_t(state.range(0)));
    const tPlayerFolders folders{{scratchFolder().string()}};
    tPlanStore store(folders);
    store.begin(1, history.sim.level());
    for (auto _ : state) store.save(history.sim);
    store.flush();
}
BENCHMARK(BM_PlanSaveQueued)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
