// Every winning plan of a chapter, kept in the player's files as chapterNN.solutions: when it was
// won, its routes, the par then, the hint steps used, and the plan as a code (sim/PlanCode.h).
#pragma once
#include <string>
#include <vector>
#include "game/PlayerFolders.h"
#include "game/UserFiles.h"
#include "sim/Simulation.h"

struct tSolution {
    std::string won;   // "2027-01-05T03:20Z" (UTC), "-" when not known
    int routes = 0, par = 0, hints = 0;
    std::string key;   // what makes two solutions one (solutionKey), sixteen hex digits
    std::string code;  // empty for the plan of an old won file, read from that file when needed
    bool fromWonFile() const { return code.empty(); }
};

// At most this many are kept a chapter; a further distinct win takes the oldest's place.
inline constexpr std::size_t kMostSolutions = 30;

std::string solutionsFileName(int chapter);  // "chapter05.solutions"

// Two plans are one solution when their routes carry the same people between the same cities over
// the same steps of the time line, as the simulation sees them, however they were drawn.
std::string solutionKey(const Simulation& sim);

// The chapter's solutions, oldest first. Without a solutions file, the plan that passed review
// (chapterNN.won.plan, from before every solution was kept) is the first, with `routes` and `par`
// as its file says and no code; `wonRoutes` 0: there is none.
std::vector<tSolution> readSolutions(const tPlayerFolders& folders, int chapter, int wonRoutes, int wonPar);

// `solution` added when no kept one has its key, and the file written; false when it was known.
bool keepSolution(std::vector<tSolution>& solutions, const tSolution& solution);
std::string solutionsText(int chapter, const std::vector<tSolution>& solutions);
