// `veldrane-lab sim`: a chapter and an optional plan in, the resulting history out as JSON.
#include <iostream>
#include "tools/lab/Lab.h"
#include "tools/lab/LabIO.h"

int labSim(int argc, char** argv, const LabBounds& bounds) {
    if (argc < 1 || argc > 2) {
        std::cerr << "usage: veldrane-lab sim CHAPTER.lua [PLAN]\n";
        return kLabFailure;
    }
    std::string error;
    const tLevelRef level = loadChapterQuietly(argv[0], error);
    if (!level) {
        labPrint(stderr, "veldrane-lab: " + error + "\n");
        return kLabFailure;
    }
    // The whole plan is checked before anything runs, so a bad line never leaves half a result.
    Plan plan;
    if (argc == 2) {
        auto read = readPlanFile(argv[1], static_cast<int>(level->cities.size()), error);
        if (!read) {
            labPrint(stderr, "veldrane-lab: " + error + "\n");
            return kLabFailure;
        }
        plan = *read;
    }
    Simulation sim;
    const PlanPlay played = playPlan(sim, level, plan, bounds.control());
    if (played.stop != tLabStop::none) return reportBound(played.stop, bounds, argv[0], "the plan was not played to its end");
    if (!played.done) {
        labPrint(stderr, "veldrane-lab: " + played.error + "\n");
        return kLabFailure;
    }
    writeHistoryJson(std::cout, sim);
    std::cout.flush();
    return std::cout ? 0 : 1;
}
