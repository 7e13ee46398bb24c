// `veldrane-lab sim`: a chapter and an optional plan in, the resulting history out as JSON.
#include <iostream>
#include "tools/lab/Lab.h"
#include "tools/lab/LabIO.h"

int labSim(int argc, char** argv) {
    if (argc < 1 || argc > 2) {
        std::cerr << "usage: veldrane-lab sim CHAPTER.lua [PLAN]\n";
        return kLabFailure;
    }
    std::string error;
    const tLevelRef level = loadChapterQuietly(argv[0], error);
    if (!level) {
        std::cerr << "veldrane-lab: " << error << "\n";
        return kLabFailure;
    }
    // The whole plan is checked before anything runs, so a bad line never leaves half a result.
    Plan plan;
    if (argc == 2) {
        auto read = readPlanFile(argv[1], static_cast<int>(level->cities.size()), error);
        if (!read) {
            std::cerr << "veldrane-lab: " << error << "\n";
            return kLabFailure;
        }
        plan = *read;
    }
    Simulation sim;
    sim.start(level);
    if (!applyPlan(sim, plan, error)) {
        std::cerr << "veldrane-lab: " << error << "\n";
        return kLabFailure;
    }
    writeHistoryJson(std::cout, sim);
    std::cout.flush();
    return std::cout ? 0 : 1;
}
