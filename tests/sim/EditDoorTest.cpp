// The one door for edits: what a plan may and may not do, the same for plan files, the lab and the
// game; groups of edits as one step.
#include <gtest/gtest.h>
#include <filesystem>
#include "model/tLevelLoader.h"
#include "sim/Workbench.h"

namespace {

tLevelRef chapterOne() {
    static tLevelRef level = [] {
        registerLoaderScript();
        return loadLevel(VELDRANE_SOURCE_DIR "/level/level1.lua").level;
    }();
    return level;
}

// Plays `text` on chapter 1 (two cities; only Summerfolk routes on offer): the error, or empty.
std::string play(const std::string& text, Simulation& sim) {
    sim.start(chapterOne());
    std::string error;
    const auto plan = parsePlan(text, "p", 2, error);
    if (!plan) return error;
    return applyPlan(sim, *plan, error) ? "" : error;
}

TEST(EditDoor, RefusesWhatTheScreenRefusesAndSaysWhy) {
    struct Case {
        const char* plan;
        const char* says;  // empty: the plan plays
    } cases[] = {
        {"create 1 2 1\ntime 0.5\nclose #1\nclose #1\n", "p:4: route #1 is not open at time 0.5"},
        {"create 1 2 1\ntime 0.5\nclose #1\ntime 0.8\nclose #1\n", "p:5: route #1 is not open at time 0.800000012"},
        {"create 1 2 3\n", "p:1: this chapter offers no routes of type 3 (both peoples)"},
        {"create 1 2 2\n", "p:1: this chapter offers no routes of type 2 (the other people)"},
        {"create 1 2 1\ncreate 1 2 1\n", "p:2: that route from city 1 toward city 2 is open at time 0 already"},
        {"create 1 2 1\nopen #1\n", "p:2: route #1 is open to the far past already"},
        {"create 1 2 1\nremove #1\nclose #1\n", "p:3: route #1 is not on the map"},
        {"create 1 2 1\ntime 0.5\nclose #1\ntime 0.2\nopen #1\n", ""},  // a ghost is reopened by number
        {"undo\nredo\ncreate 1 2 1\n", ""},  // past either end of the history: nothing, as on the screen
    };
    for (const auto& c : cases) {
        Simulation sim;
        EXPECT_EQ(play(c.plan, sim), c.says) << c.plan;
    }
}

TEST(EditDoor, AFullHistoryTakesNoFurtherEdit) {
    Simulation sim;
    sim.start(chapterOne());
    tWorkbench bench(sim);
    bench.holdSlices(true);
    for (std::size_t k = 0; k < kMostPlanSteps; ++k)
        ASSERT_TRUE(bench.apply({.kind = PlanAction::CREATE, .from = 1 + int(k % 2), .toward = 2 - int(k % 2),
                                 .arrowType = tRouteType::OUR})
                        .done());
    const tEditResult refused =
        bench.apply({.kind = PlanAction::CREATE, .from = 2, .toward = 1, .arrowType = tRouteType::OUR});
    EXPECT_EQ(refused.refusal, tRefusal::HISTORY_FULL);
    EXPECT_TRUE(bench.apply({.kind = PlanAction::UNDO}).done());  // taking back is always allowed
    EXPECT_TRUE(bench.apply({.kind = PlanAction::CREATE, .from = 2, .toward = 1, .arrowType = tRouteType::OUR}).done());
    bench.holdSlices(false);
}

TEST(EditDoor, AGroupIsOneStepWrittenAndReadBackAsOne) {
    Simulation sim;
    ASSERT_EQ(play("version 2\nbegin\ncreate 1 2 1\ntime 0.5\nclose #1\ncreate 2 1 1\nend\n", sim), "");
    ASSERT_EQ(sim.undoDepth(), 1u);
    EXPECT_EQ(sim.step(0).size(), 3u);
    const std::string written = formatPlan(planOfHistory(sim));
    // The close just before the create on the same pair is the create's own replacing of it.
    EXPECT_EQ(written, "version 2\nbegin\ntime 0\ncreate 1 2 1\ntime 0.5\ncreate 2 1 1\nend\n");
    Simulation again;
    ASSERT_EQ(play(written + "undo\n", again), "");
    EXPECT_TRUE(again.events().empty());  // one undo takes the whole group back
    ASSERT_EQ(play(written + "undo\nredo\n", again), "");
    EXPECT_EQ(formatPlan(planOfHistory(again)), written);

    // A history without groups is written as before, with no version line.
    ASSERT_EQ(play("create 1 2 1\ntime 0.5\nclose #1\n", again), "");
    EXPECT_EQ(formatPlan(planOfHistory(again)), "time 0\ncreate 1 2 1\ntime 0.5\nclose #1\n");
}

// The effective actions: what the log holds, edit by edit, without groups, what undo took back or
// what redo could put back, or routes removed; played afresh they make the same routes over the
// same times.
TEST(EditDoor, TheLogsEditsAloneLeaveTheHistoryOut) {
    const struct {
        const char* plan;
        const char* effective;
    } cases[] = {
        {"version 2\nbegin\ncreate 1 2 1\ntime 0.5\nclose #1\nend\ncreate 2 1 1\ntime 0.7\nclose #2\n"
         "undo\nundo\nredo\ncreate 1 2 1\nopen #2\nundo\n",
         "create 1 2 1\ntime 0.5\nclose #1\ncreate 2 1 1\ntime 0.7\ncreate 1 2 1\n"},
        // A removed route is left out, and the routes after it are numbered without it.
        {"create 1 2 1\ntime 0.2\ncreate 2 1 1\nremove #1\ntime 0.4\nclose #2\n", "time 0.2\ncreate 2 1 1\ntime 0.4\nclose #1\n"},
    };
    for (const auto& c : cases) {
        Simulation sim;
        ASSERT_EQ(play(c.plan, sim), "") << c.plan;
        const std::string effective = formatPlan(planOfLog(sim));
        EXPECT_EQ(effective, c.effective) << c.plan;
        Simulation again;
        ASSERT_EQ(play(effective, again), "") << c.plan;
        EXPECT_EQ(formatPlan(planOfLog(again)), effective);
        const auto spans = sim.openSpans(), spansAgain = again.openSpans();
        ASSERT_EQ(spansAgain.size(), spans.size()) << c.plan;
        for (std::size_t k = 0; k < spans.size(); ++k) {
            EXPECT_EQ(spansAgain[k].from, spans[k].from) << c.plan;
            EXPECT_EQ(spansAgain[k].to, spans[k].to) << c.plan;
        }
        EXPECT_EQ(again.targetsMet(), sim.targetsMet());
    }
}

TEST(EditDoor, GroupsNeedTheirVersionAndMustClose) {
    struct Case {
        const char* plan;
        const char* says;
    } cases[] = {
        {"begin\ncreate 1 2 1\nend\n", "p:1: \"begin\" needs \"version 2\" as the plan's first line"},
        {"create 1 2 1\nversion 2\n", "p:2: \"version\" must be the plan's first line"},
        {"version 3\n", "p:1: expected \"version N\" with N from 1 to 2"},
        {"version 2\nbegin\ncreate 1 2 1\n", "p:3: \"begin\" is never ended"},
        {"version 2\nbegin\nbegin\n", "p:3: \"begin\" inside a group"},
        {"version 2\nend\n", "p:2: \"end\" with no group begun"},
        {"version 2\nbegin\ncreate 1 2 1\nundo\nend\n", "p:4: no undo between \"begin\" and \"end\""},
        {"# a comment first\nversion 1\ncreate 1 2 1\n", ""},
    };
    for (const auto& c : cases) {
        Simulation sim;
        EXPECT_EQ(play(c.plan, sim), c.says) << c.plan;
    }
}

}  // namespace

namespace {

tLevelRef twoCitiesAllTypes() {
    auto level = std::make_shared<tLevel>(*chapterOne());
    level->arrowBOTH = level->arrowOTHER = true;
    return level;
}

// A removed route that had replaced one: the close it made stays in the effective actions.
TEST(EditDoor, ARemovedReplacementLeavesItsCloseBehind) {
    Simulation sim;
    sim.start(twoCitiesAllTypes());
    std::string error;
    const auto plan = parsePlan("create 1 2 1\ntime 0.5\ncreate 1 2 3\nremove #2\n", "p", 2, error);
    ASSERT_TRUE(plan && applyPlan(sim, *plan, error)) << error;
    EXPECT_EQ(formatPlan(planOfLog(sim)), "create 1 2 1\ntime 0.5\nclose #1\n");
}

// One count of routes: a route counts when it acts over a step of the time line. A route replaced
// the same way at its own start is taken away, not left a ghost under the new one; a reverse's
// ghost beside it, or a route closed where it opened, is there but never acts.
TEST(RouteCount, OnlyRoutesThatActCount) {
    struct Case {
        const char* plan;
        std::size_t onMap, acting;
    } cases[] = {
        {"create 1 2 3\ncreate 1 2 1\n", 1, 1},                      // Both replaced by Summer: gone
        {"create 1 2 3\ntime 0.5\ncreate 1 2 1\n", 2, 2},            // replaced later: both acted
        {"create 1 2 1\ncreate 2 1 1\n", 2, 1},                      // the reverse's ghost beside
        {"create 1 2 1\nclose #1\n", 1, 0},                          // closed at the present
        {"time 1\ncreate 1 2 1\n", 1, 0},                            // opened in the far past
        {"create 1 2 1\ntime 0.3\ncreate 2 1 1\ntime 0.6\nclose #2\n", 2, 2},
    };
    for (const auto& c : cases) {
        Simulation sim;
        sim.start(twoCitiesAllTypes());
        std::string error;
        const auto plan = parsePlan(c.plan, "p", 2, error);
        ASSERT_TRUE(plan && applyPlan(sim, *plan, error)) << error;
        EXPECT_EQ(sim.allRoutes().size(), c.onMap) << c.plan;
        EXPECT_EQ(sim.routesThatAct(), c.acting) << c.plan;
        // Written and read back, the same history.
        Simulation again;
        again.start(sim.level());
        const auto written = parsePlan(formatPlan(planOfHistory(sim)), "w", 2, error);
        ASSERT_TRUE(written && applyPlan(again, *written, error)) << error;
        EXPECT_EQ(formatPlan(planOfHistory(again)), formatPlan(planOfHistory(sim))) << c.plan;
        EXPECT_EQ(again.undoDepth(), sim.undoDepth()) << c.plan;
    }
}

}  // namespace
