// The chapters and plans the lab judges: loading a chapter in a child process, reading a plan file,
// playing plans, and the plan the chapter's own hint routes make.
#pragma once
#include <optional>
#include <string>
#include "lab/LabJob.h"
#include "model/tLevelLoader.h"
#include "sim/Plan.h"
#include "sim/Simulation.h"

// Whether `path` names something to hand to the loader; asked without opening it (a pipe would wait).
bool canReadChapter(const std::string& path);

// The chapter at `path`, loaded in a child process. Failed (with its error) when the file cannot be
// read or its script failed; its repairs are in the load for the caller to report.
tLevelLoad loadLabChapter(const std::string& path);

// The plan file at `path` for a chapter of `cityCount` cities; on failure `error` says why
// ("PATH:LINE: message" for a bad line).
std::optional<Plan> readPlanFile(const std::string& path, int cityCount, std::string& error);

// How a play of a plan ended.
struct PlanPlay {
    bool done = false;  // every action was carried out
    std::string error;  // why one could not be ("PATH:LINE: message"), when not done and not stopped
    tLabStop stop = tLabStop::none;
};
// Plays `plan` on `sim` from the chapter's start exactly as applyPlan does, pausing every few
// actions with `progress` (a long plan on many cities takes a second or more). `sim` and `plan`
// must outlive the job.
tLabJob<PlanPlay> playPlanJob(Simulation& sim, tLevelRef level, const Plan& plan, tLabProgress progress = {});
PlanPlay playPlan(Simulation& sim, const tLevelRef& level, const Plan& plan, const tLabControl& control);

// Whether `plan`, played from the chapter's start as `sim` plays it, wins; `error` says why a plan
// could not be played.
bool planWins(const tLevelRef& level, const Plan& plan, std::string& error);
// The same for plan text, as the lab prints it.
bool planTextWins(const tLevelRef& level, const std::string& text, std::string& error);

// The chapter's ghost routes as plan lines, each drawn and closed as a player would.
std::string hintRoutesPlan(const tLevel& level);
// Whether those routes, played as a plan, win the chapter.
bool hintRoutesWin(const tLevelRef& level, std::string& error);

// The reference plan beside a chapter: level/solutions/level7.plan for level/level7.lua.
std::string referencePlanPath(const std::string& chapter);
