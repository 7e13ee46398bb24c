// The PLAN text format: a player's actions on a chapter, one per line, read, written and played
// on a Simulation exactly as the input handling plays them.
#pragma once
#include <optional>
#include <string>
#include <vector>
#include "sim/Simulation.h"

// Lines, in order: "time T" moves the cursor; "create P Q TYPE" drags a route from city P to city Q;
// "close P Q", "remove P Q" and "open P Q" act on the route from P toward Q open at the cursor;
// "close #N", "remove #N" and "open #N" act on route N, the Nth that the plan's create lines made
// (from 1), which must be on the map, open or closed (a closed route's ghost is reopened this way);
// "undo" and "redo" take back and put back one edit. From format version 2 on ("version 2" as the
// first line that is not a comment), "begin" and "end" make the edits between them one step of the
// history, which one undo takes back; a plan without a version line is version 1.
// Cities are numbered from 1. Blank lines and lines starting with "#" are skipped.
struct PlanAction {
    enum Kind { TIME, CREATE, CLOSE, REMOVE, OPEN, UNDO, REDO, BEGIN, END };
    Kind kind = UNDO;
    float time = 0.0f;    // TIME
    int from = 0;         // city numbers from 1: CREATE, CLOSE, REMOVE, OPEN
    int toward = 0;
    tRouteType arrowType = tRouteType::BOTH;  // CREATE
    int route = 0;        // CLOSE, REMOVE, OPEN by route number ("#N"); 0 when named by cities
    int line = 0;         // where it was written, for messages
};

// A history of at most this many edits is kept (undoable and redoable together); written as a plan it
// takes at most three lines an edit (its time, itself, and an undo while it waits to be redone).
// A longer plan is refused: playing it back would keep a chapter's entry waiting.
inline constexpr std::size_t kMostPlanSteps = 2000;
inline constexpr std::size_t kMostPlanActions = 3 * kMostPlanSteps;

inline constexpr int kPlanFormatVersion = 2;

struct Plan {
    std::string path;  // as given, for messages
    int version = 1;   // 2 where the plan groups edits
    std::vector<PlanAction> actions;
};

// Parses a plan for a chapter of `cityCount` cities. On failure `error` is "PATH:LINE: message".
std::optional<Plan> parsePlan(const std::string& text, const std::string& path, int cityCount, std::string& error);
// The plan as text that parsePlan reads back to the same actions, one line each.
std::string formatPlan(const Plan& plan);

// The plan that rebuilds the simulation's history exactly when played on the chapter started
// afresh: every step of the log and every step redo could put back, as the same events in the same
// order, then as many undos as there are steps to redo. Routes acted on after their creation are
// named by number, so a closed route's ghost is found whatever else shares its cities. A step of
// several edits is written as a group (and the plan as version 2).
Plan planOfHistory(const Simulation& sim);
// The plan's effective actions: the edits that made the log, in order, as single steps, without
// what undo took back or redo could put back, nor any route the log removed; played on the chapter
// afresh they make the same routes, open over the same times.
Plan planOfLog(const Simulation& sim);

// The routes a plan's create lines have made so far, route N at index N-1.
using PlanRoutes = std::vector<tArrowRef>;

class tWorkbench;
// One action of a plan through the workbench: empty when carried out (an undo or redo past either
// end of the history does nothing, in a plan as on the screen), else why it was refused.
std::string applyPlanAction(tWorkbench& bench, const PlanAction& action);
// After a plan's last action: why the plan is unfinished (a group begun and never ended), or empty.
std::string finishPlan(tWorkbench& bench);
// Every action in order through the workbench (sim/Workbench.h), the door the game's edits pass
// too; stops at the first that is refused ("PATH:LINE: why"), and at a group left open.
bool applyPlan(tWorkbench& bench, const Plan& plan, std::string& error);
// The same on a simulation of its own, as the lab plays plan files.
bool applyPlan(Simulation& sim, const Plan& plan, std::string& error);
