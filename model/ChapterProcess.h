// Loading a chapter in a child process: whatever its script does, loading ends on time.
#pragma once
#include <chrono>
#include <functional>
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

// What became of work handed to a child process.
struct tChildRun {
    // outOfMemory: the work needed more address space than the child may take (kChildMemoryLimit).
    enum Outcome { done, late, tooLarge, outOfMemory, broke, unavailable };
    Outcome outcome = unavailable;
    std::string result;  // what the work returned, when done
    int signal = 0;      // the signal that ended the child, when it broke
    // What ended it, when it broke or ran out of memory, in words ("it crashed (Segmentation fault)").
    std::string cause() const;
};
// The address space a child may take beyond what it starts with.
inline constexpr std::size_t kChildMemoryLimit = std::size_t{512} << 20;
// Runs `work` in a child process under the limits above (processor time and address space) and
// hands back the bytes it returns; the child is killed at `timeLimit` plus the grace. `unavailable`
// where there are no child processes or none could be made: the caller then runs the work itself.
tChildRun runInChild(const std::function<std::string()>& work, std::chrono::milliseconds timeLimit);

// The load as bytes and back; exposed for tests. Decoding refuses anything malformed.
std::string encodeLevelLoad(const tLevelLoad& load);
bool decodeLevelLoad(const std::string& bytes, tLevelLoad& load);
