// The lab's long work as jobs: sliced or run whole it gives one answer, and cancellation, the
// deadline and the memory ceiling each stop it at its next pause, saying which.
#include <gtest/gtest.h>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include "lab/Exhaustive.h"
#include "lab/LabChapter.h"
#include "lab/Margin.h"
#include "lab/PlanSearch.h"
#include "model/ChapterList.h"
#include "model/tLevelLoader.h"

namespace {

namespace fs = std::filesystem;

// A failed load is reported but does not stop the test here, so the caller gets whatever level the
// load holds.
tLevelRef chapter(int n) {
    // The loader is registered once, on the first call, and before any level is loaded. The comma
    // expression drops the call's result and leaves true.
    static const bool ready = (registerLoaderScript(), true);
    EXPECT_TRUE(ready);
    const tLevelLoad load = loadLevel(std::string(VELDRANE_SOURCE_DIR) + "/level/level" + std::to_string(n) + ".lua");
    EXPECT_FALSE(load.failed()) << load.error;
    return load.level;
}

TEST(LabJob, SlicedOrWholeGivesTheSameAnswer) {
    const tLevelRef level = chapter(2);
    SearchOptions options;
    options.maxRoutes = 2;
    const SearchResult whole = searchPlan(level, options);
    ASSERT_TRUE(whole.found);

    tLabJob<SearchResult> job = searchPlanJob(level, options);
    const tLabControl control;
    // Counts the steps that ended with work left. More than one means the job paused at least
    // twice before the step that finished it.
    int slices = 0;
    while (!job.step(control, std::chrono::milliseconds(0))) ++slices;
    const SearchResult sliced = job.take();
    EXPECT_GT(slices, 1) << "a zero-length slice stops at the first pause";
    EXPECT_EQ(planText(sliced.routes), planText(whole.routes));
    // Equal evaluations show that slicing neither repeats nor skips work, which equal plans alone
    // would not.
    EXPECT_EQ(sliced.evaluations, whole.evaluations);
}

TEST(LabJob, ReportsProgressBetweenSlices) {
    const tLevelRef level = chapter(5);
    std::string error;
    const auto plan = readPlanFile(std::string(VELDRANE_SOURCE_DIR) + "/level/solutions/level5.plan",
                                   static_cast<int>(level->cities.size()), error);
    ASSERT_TRUE(plan) << error;
    tLabControl control;
    // With no wait between reports, even a quick run gives the more than ten that are asked for
    // below.
    control.progressEvery = std::chrono::milliseconds(0);
    std::vector<tLabProgress> seen;
    // Holds a reference to the list, which therefore has to outlive the stepping.
    control.onProgress = [&](const tLabProgress& p) { seen.push_back(p); };
    tLabJob<MarginOutcome> job = measureMarginsJob(level, *plan);
    // The body is empty because the condition does the work.
    while (!job.step(control, std::chrono::milliseconds(0))) {
    }
    ASSERT_TRUE(job.take().report->wins);
    ASSERT_GT(seen.size(), 10u);
    // Starts at the second report, as each is compared with the one before. Equal neighbours are
    // allowed, a step back is not.
    for (std::size_t i = 1; i < seen.size(); ++i) {
        EXPECT_GE(seen[i].plans, seen[i - 1].plans);
        EXPECT_GE(seen[i].fraction, seen[i - 1].fraction);
    }
    EXPECT_STREQ(seen.back().doing, "moving each time line");
}

// A chapter whose single routes take a third of a million plans to try.
TEST(LabJob, EachBoundStopsTheWorkAtItsNextPauseAndSaysWhich) {
    const tLevelRef level = chapter(13);
    // Set before the work starts, so the first pause already sees it.
    std::atomic<bool> cancel{true};
    tLabControl cancelled;
    cancelled.cancel = &cancel;
    const tLabControl late = tLabControl::bounded(1e-9, 0);
    tLabControl small;
    small.memoryCeiling = 1;
    // Holds references, so the three controls must outlive the table.
    const struct {
        const char* name;
        const tLabControl& control;
        tLabStop stop;
    } cases[] = {{"cancelled", cancelled, tLabStop::cancelled},
                 {"deadline", late, tLabStop::deadline},
                 {"memory", small, tLabStop::memory}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Its own limit of two million plans lies well above the third of a million there are to
        // try, leaving the control to stop it.
        const OneRouteProof proof = proveOneRoute(level, 2'000'000, 600.0, c.control);
        EXPECT_EQ(proof.stop, c.stop);
        EXPECT_STREQ(proof.stoppedBy, labStopText(c.stop));
        EXPECT_FALSE(proof.complete);
        EXPECT_LE(proof.tried, 1);
    }
}

TEST(ChapterList, NumbersFromOneUpToTheFirstGap) {
    // The process number keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("veldrane-chapter-list-" + std::to_string(getpid()));
    // Creates the parent folder too, so this comes before the files are written.
    fs::create_directories(dir / "level3.lua");  // a folder is no chapter
    for (const char* name : {"level1.lua", "level2.lua", "level4.lua", "level01.lua", "level5.txt"})
        std::ofstream(dir / name) << "cities = {}\n";
    // Level 3 is only a folder, so the list ends at 2 and level4.lua is left out although it
    // exists.
    EXPECT_EQ(chapterFiles(dir.string()),
              (std::vector<std::string>{(dir / "level1.lua").string(), (dir / "level2.lua").string()}));
    EXPECT_TRUE(chapterFiles((dir / "none").string()).empty());
    fs::remove_all(dir);
    // The number of chapters that ship: adding or removing one means changing it here.
    EXPECT_EQ(chapterFiles(std::string(VELDRANE_SOURCE_DIR) + "/level").size(), 20u);
}

}  // namespace
