// Loading a chapter in a child process: whatever its script does, loading ends on time.
#pragma once
#include <chrono>
#include <string>
#include "model/tLevelLoader.h"

// The time a chapter's script may take (the interpreter's own budget), and the grace on top of it
// after which the child is killed.
inline constexpr std::chrono::milliseconds kChapterTimeLimit{5000};
inline constexpr std::chrono::milliseconds kChapterKillGrace{1000};

// Runs loadLevel in a child process under CPU-time and address-space limits and hands the chapter
// back as data, so a library call that never returns, a crash or an allocation past every budget
// ends in a refused chapter within `timeLimit` plus the grace. The result carries no interpreter
// (`lua` is null). Where there are no child processes (the browser build) or none can be made, it
// is loadLevel itself, with the interpreter's in-process budgets.
tLevelLoad loadLevelInChild(const std::string& path, std::chrono::milliseconds timeLimit = kChapterTimeLimit);

// The load as bytes and back; exposed for tests. Decoding refuses anything malformed.
std::string encodeLevelLoad(const tLevelLoad& load);
bool decodeLevelLoad(const std::string& bytes, tLevelLoad& load);
