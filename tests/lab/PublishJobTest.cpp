// Publishing as a job a screen drives a slice at a frame: it reports its stages, and a cancel publishes nothing.
#include <gtest/gtest.h>
#include <atomic>
#include <set>
#include <string>
#include "headless/tRecorder.h"
#include "lab/Publish.h"
#include "../support/LevelBuilder.h"

namespace {

// 乙城's people reach 甲城 over one route left open, the plan given.
tLevelRef twoCities() {
    tLevelRef level = makeLevel({{u"甲城", 150, 150, 0, 0}, {u"乙城", 350, 150, 1, 0}});
    level->ourProfile = makeProfile(0.0f, 1.0f, 400.0f);
    level->arrowOTHER = level->arrowBOTH = false;
    // 甲城 starts with neither people, so this target needs a route; that is what makes a par of 1
    // provable below.
    addWinCond(*level, 1, 1, 1, 0.3f);
    return level;
}

Plan plan(const std::string& text, const tLevel& level) {
    std::string error;
    // The text must parse, since the result is dereferenced at once and the error is dropped.
    return *parsePlan(text, "plan", static_cast<int>(level.cities.size()), error);
}

TEST(PublishJob, SlicedItReportsItsStagesAndPublishes) {
    const tLevelRef level = twoCities();
    const tFontRef font = makeTestFont(6.0f, 12);
    tLabJob<Publication> job = publishJob(level, plan("create 1 2 1\n", *level), *font, {.threads = 1});
    // A set, because one stage can be reported after many slices.
    std::set<std::string> stages;
    while (!job.advance(tLabStop::none)) stages.insert(job.progress().doing);
    // Taken only once advance has returned true.
    const Publication done = job.take();
    ASSERT_TRUE(done.published) << (done.refusals.empty() ? "" : done.refusals[0]);
    EXPECT_TRUE(stages.count("checking the chapter"));
    EXPECT_TRUE(stages.count("playing the author's plan"));
    EXPECT_TRUE(stages.count("searching for the par"));
    EXPECT_EQ(parWords(done.chapter->par), "par 1, proved");
    // A plan of 3 routes with only 2 proved necessary: the wording must keep the gap open.
    EXPECT_EQ(parWords({3, 2, ""}), "par 3, at least 2");
}

TEST(PublishJob, CancelledPublishesNothing) {
    const tLevelRef level = twoCities();
    const tFontRef font = makeTestFont(6.0f, 12);
    // Raised before the call, so the outcome does not hang on timing.
    std::atomic<bool> cancel{true};
    tLabControl control;
    control.cancel = &cancel;
    const Publication stopped = publishChapter(level, plan("create 1 2 1\n", *level), *font, {}, control);
    EXPECT_EQ(stopped.stoppedBy, tLabStop::cancelled);
    EXPECT_FALSE(stopped.published);
    // The file must be empty too, so that a stopped job leaves nothing that could be saved.
    EXPECT_TRUE(stopped.file.empty());
}

}  // namespace
