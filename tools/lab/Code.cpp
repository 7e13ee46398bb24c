// `veldrane-lab code` and `decode`: a plan file as a plan code for its chapter, and a code back as plan lines.
#include <cstdio>
#include <iostream>
#include "sim/ChapterFingerprint.h"
#include "sim/PlanCode.h"
#include "tools/lab/Lab.h"
#include "tools/lab/LabIO.h"

int labCode(int argc, char** argv, const LabBounds& bounds) {
    if (argc != 2) {
        std::cerr << "usage: veldrane-lab code CHAPTER.lua PLAN\n";
        return kLabFailure;
    }
    std::string error;
    const tLevelRef level = loadChapterQuietly(argv[0], error);
    if (!level) {
        labPrint(stderr, "veldrane-lab: " + error + "\n");
        return kLabFailure;
    }
    const auto plan = readPlanFile(argv[1], static_cast<int>(level->cities.size()), error);
    if (!plan) {
        labPrint(stderr, "veldrane-lab: " + error + "\n");
        return kLabFailure;
    }
    // The code carries what the plan plays to, not how it got there.
    Simulation sim;
    const PlanPlay played = playPlan(sim, level, *plan, bounds.control());
    if (played.stop != tLabStop::none) return reportBound(played.stop, bounds, argv[0], "the plan was not played to its end");
    if (!played.done) {
        labPrint(stderr, "veldrane-lab: " + played.error + "\n");
        return kLabFailure;
    }
    std::cout << planCode(planOfLog(sim), chapterNumberOfPath(argv[0]), chapterFingerprint(*level)) << "\n";
    std::cout.flush();
    return std::cout ? 0 : 1;
}

int labDecode(int argc, char** argv, const LabBounds& bounds) {
    if (argc != 2) {
        std::cerr << "usage: veldrane-lab decode CHAPTER.lua CODE\n";
        return kLabFailure;
    }
    std::string error;
    const tLevelRef level = loadChapterQuietly(argv[0], error);
    if (!level) {
        labPrint(stderr, "veldrane-lab: " + error + "\n");
        return kLabFailure;
    }
    const int chapter = chapterNumberOfPath(argv[0]);
    const tPlanCodeResult read =
        readPlanCode(argv[1], chapter, chapterFingerprint(*level), static_cast<int>(level->cities.size()));
    if (!read.ok()) {
        labPrint(stderr, "veldrane-lab: " + planCodeProblem(read, chapter) + "\n");
        return kLabFailure;
    }
    // A code whose sum holds yet cannot be played on the chapter is refused as well.
    Simulation sim;
    const PlanPlay played = playPlan(sim, level, read.plan, bounds.control());
    if (played.stop != tLabStop::none) return reportBound(played.stop, bounds, argv[0], "the plan was not played to its end");
    if (!played.done) {
        labPrint(stderr, "veldrane-lab: the plan code does not play on this chapter: " + played.error + "\n");
        return kLabFailure;
    }
    std::cout << formatPlan(read.plan);
    std::cout.flush();
    return std::cout ? 0 : 1;
}
