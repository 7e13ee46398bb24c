// Plans for the lab: loading a chapter quietly, reading a plan, playing it through tGame, and the
// history it gives as JSON. Shared by every subcommand that runs plans.
#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <vector>
#include "game/tGame.h"

struct PlanAction {
    enum Kind { TIME, CREATE, CLOSE, REMOVE, OPEN, UNDO };
    Kind kind = UNDO;
    float time = 0.0f;    // TIME
    int from = 0;         // city numbers from 1: CREATE, CLOSE, REMOVE, OPEN
    int toward = 0;
    int arrowType = 0;    // CREATE
    int line = 0;         // where it was written, for messages
};

struct Plan {
    std::string path;  // as given, for messages
    std::vector<PlanAction> actions;
};

// The chapter at `path`, its repairs reported on standard error so that standard output stays free
// for results. Null, with `error` set, when the file cannot be read or its script failed.
tLevelRef loadChapterQuietly(const std::string& path, std::string& error);

// Parses a plan for a chapter of `cityCount` cities. On failure `error` is "PATH:LINE: message".
std::optional<Plan> parsePlan(const std::string& text, const std::string& path, int cityCount, std::string& error);
std::optional<Plan> readPlan(const std::string& path, int cityCount, std::string& error);

// Carries out one action through the game's own operations, recomputing after every change to the
// log as the input handling does. Returns an empty string, or why the action cannot be done.
std::string applyAction(tGame& game, const PlanAction& action);
// Every action in order; stops at the first that cannot be done ("PATH:LINE: message").
bool applyPlan(tGame& game, const Plan& plan, std::string& error);

// The history of the chapter being played, as one JSON object.
void writeHistoryJson(std::ostream& out, const tGame& game);
// JSON pieces: a float that reads back to the same 32-bit value (null when not finite), a string.
std::string jsonFloat(float v);
std::string jsonString(const std::string& utf8);
