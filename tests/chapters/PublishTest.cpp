// `veldrane-lab publish`: a chapter published only with a winning plan, written with its par, and
// accepted by `check` and playable as it was written.
#include <gtest/gtest.h>
#include <filesystem>
#include "LabRun.h"
#include "model/ChapterReader.h"
#include "sim/ChapterFingerprint.h"

namespace {

// Publishes small fixture chapters through the lab, then examines the written file twice: with the
// lab's own `check` and `sim`, and by loading it in this process to read its par, fingerprint and
// hint routes. Refusals are told apart by exit status: 1 when the chapter or plan is judged and
// found wanting, 2 when the arguments are incomplete or the plan cannot be read.
const std::string kTiming = "tests/chapters/fixtures/timing.lua";
const std::string kTimingPlan = "tests/chapters/fixtures/solutions/timing.plan";

TEST(Publish, WinningPlanWritesAChapterCheckAcceptsWithItsPar) {
    // Writing an empty file makes the folder and yields the path; removing the file again means
    // that whatever is found there later came from `publish`.
    const std::string out = writeScratch("published/timing.chapter", "");
    std::filesystem::remove(out);
    const LabRun published = runLab("publish " + kTiming + " " + kTimingPlan + " '" + out + "' --threads 2");
    ASSERT_EQ(published.status, 0) << published.errors;
    EXPECT_NE(published.output.find(out + ": par 1, proved; the plan: narrowest window 39 px"), std::string::npos)
        << published.output;

    const tLevelLoad load = loadChapterData(out);
    // Has to stop the test on failure, since the lines below dereference `load.level`.
    ASSERT_TRUE(load.clean()) << load.error;
    EXPECT_EQ(load.level->par.routes, 1);
    EXPECT_TRUE(load.level->par.proved());
    // The fingerprint is computed afresh from the chapter as loaded, par included, and must equal
    // the stored one; so writing the par into the chapter must not alter its fingerprint.
    EXPECT_EQ(load.level->par.fingerprint, fingerprintText(chapterFingerprint(*load.level)));

    const LabRun checked = runLab("check '" + out + "'");
    EXPECT_EQ(checked.status, 0) << checked.output << checked.errors;
    const LabRun played = runLab("sim '" + out + "' " + kTimingPlan);
    EXPECT_EQ(played.status, 0) << played.errors;
    EXPECT_NE(played.output.find("\"win\": 1,"), std::string::npos);

    // Edited after publishing, its par is no longer the chapter's.
    const std::string edited = writeScratch("published/edited.chapter",
                                            ::edited(readText(out), {{"{\"乙城\", 350, 150, 1, 0}", "{\"乙城\", 350, 150, 2, 0}"}}));
    // Only one number of 乙城 went from 1 to 2; the stored par and fingerprint stayed, so they no
    // longer match the chapter.
    const LabRun stale = runLab("check '" + edited + "'");
    EXPECT_EQ(stale.status, 1);
    EXPECT_NE(stale.output.find("its par was found for another version of the chapter"), std::string::npos) << stale.output;
}

// With hints to go with them, the ghosts become the par plan the search found: one route here,
// where the author's plan took two.
TEST(Publish, GhostsShowTheParPlanWhenTheChapterHasHints) {
    const std::string chapter = writeScratch(
        "hinted.lua", readText(sourcePath("tests/chapters/fixtures/clean.lua")) + "hints = {\"先看乙城要多少人。\"}\n");
    const std::string plan = writeScratch("hinted.plan", "create 2 1 1\ncreate 2 3 1\n");
    // Left in place as an empty file, unlike in the test above, so this run also covers publishing
    // over an existing file.
    const std::string out = writeScratch("published/hinted.chapter", "");
    const LabRun published = runLab("publish '" + chapter + "' '" + plan + "' '" + out + "' --threads 2");
    ASSERT_EQ(published.status, 0) << published.errors;
    const tLevelLoad load = loadChapterData(out);
    ASSERT_TRUE(load.clean()) << load.error;
    EXPECT_EQ(load.level->par.routes, 1);
    // The author's plan creates two routes, so a count of 1 shows that the ghosts were not taken
    // from it.
    EXPECT_EQ(load.level->hintRoutes.size(), 1u);
    EXPECT_EQ(runLab("check '" + out + "'").status, 0);
}

TEST(Publish, LosingPlanIsRefusedNamingTheTarget) {
    // The route is never closed, so 甲城 ends with 1,000,000: above the 305,000 that target 1 asks
    // for, but not under the 505,000 of target 2. Only target 2 may be named.
    const std::string lose = writeScratch("lose.plan", "time 0.1\ncreate 1 2 1\n");
    const std::string out = writeScratch("refused/timing.chapter", "");
    std::filesystem::remove(out);
    const LabRun refused = runLab("publish " + kTiming + " '" + lose + "' '" + out + "'");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.errors.find("the plan does not win: target 2 fails: 甲城的夏族人口应少于 505,000 (it comes to 1,000,000)"),
              std::string::npos)
        << refused.errors;
    EXPECT_EQ(refused.errors.find("target 1 fails"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(Publish, LintProblemsAndBadArgumentsRefuse) {
    // Moves 乙城 from x 350 to 155 and leaves the rest of the chapter alone, which puts two cities
    // too near each other for the lint.
    const std::string crowded = writeScratch(
        "crowded.lua", edited(readText(sourcePath(kTiming)), {{"{\"乙城\", 350, 150", "{\"乙城\", 155, 150"}}));
    const LabRun linted = runLab("publish '" + crowded + "' " + kTimingPlan + " '" + writeScratch("x.chapter", "") + "'");
    EXPECT_EQ(linted.status, 1);
    EXPECT_NE(linted.errors.find("are too close"), std::string::npos) << linted.errors;
    // The output path is missing here; in the next line the plan does not exist.
    EXPECT_EQ(runLab("publish " + kTiming + " " + kTimingPlan).status, 2);
    EXPECT_EQ(runLab("publish " + kTiming + " no-such.plan out.chapter").status, 2);
}

}  // namespace
