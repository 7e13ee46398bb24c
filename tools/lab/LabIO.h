// The lab's command-line output: loading a chapter with its repairs reported, and the history of a
// simulation as JSON. Shared by every subcommand that runs plans.
#pragma once
#include <cstdio>
#include <ostream>
#include <string>
#include "lab/LabChapter.h"

// Everything the lab prints goes through these, so that no name, line or plan text from a file
// reaches a terminal raw: control characters and broken UTF-8 are shown as escapes (printableLines).
void labPrint(std::FILE* out, const std::string& text);
void labPrintf(std::FILE* out, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The chapter at `path`, its repairs reported on standard error so that standard output stays free
// for results. Null, with `error` set, when the file cannot be read or its script failed.
tLevelRef loadChapterQuietly(const std::string& path, std::string& error);

// The history of the chapter being played, as one JSON object.
void writeHistoryJson(std::ostream& out, const Simulation& sim);
// JSON pieces: a float that reads back to the same 32-bit value (null when not finite), a string.
std::string jsonFloat(float v);
std::string jsonString(const std::string& utf8);
