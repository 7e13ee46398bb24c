// The lab's files and output: loading a chapter quietly, reading a plan file, and the history of a
// simulation as JSON. Shared by every subcommand that runs plans.
#pragma once
#include <optional>
#include <ostream>
#include <string>
#include "sim/Plan.h"
#include "sim/Simulation.h"

// Whether `path` names something to hand to the loader; asked without opening it (a pipe would wait).
bool canReadChapter(const std::string& path);

// The chapter at `path`, its repairs reported on standard error so that standard output stays free
// for results. Null, with `error` set, when the file cannot be read or its script failed.
tLevelRef loadChapterQuietly(const std::string& path, std::string& error);

// The plan file at `path` for a chapter of `cityCount` cities; on failure `error` says why
// ("PATH:LINE: message" for a bad line).
std::optional<Plan> readPlan(const std::string& path, int cityCount, std::string& error);

// The chapter's ghost routes as plan lines, each drawn and closed as a player would.
std::string hintRoutesPlan(const tLevel& level);
// Whether those routes, played as a plan, win the chapter; `error` says why a plan could not be played.
bool hintRoutesWin(const tLevelRef& level, std::string& error);

// The history of the chapter being played, as one JSON object.
void writeHistoryJson(std::ostream& out, const Simulation& sim);
// JSON pieces: a float that reads back to the same 32-bit value (null when not finite), a string.
std::string jsonFloat(float v);
std::string jsonString(const std::string& utf8);
