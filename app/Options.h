// The command line: what a player or a test may ask of the game at start.
#pragma once
#include <optional>
#include <string>
#include "model/Language.h"
#include <vector>

struct tOptions {
    bool help = false;
    bool version = false;
    bool windowed = false;  // the last of --windowed / --fullscreen wins; full screen by default
    bool displayGiven = false;  // either was given: the kept choice waits for the next run
    // Input recording and replay: a file to write this run's input to, or to read a run's input from
    // (headless and as fast as it goes), or to show on the display at the game's pace.
    std::string recordPath;
    std::string replayPath;
    std::string watchPath;
    // A chapter file to play at once (--chapter), read again whenever it changes.
    std::string chapterPath;
    // --lang as given, and the language it names (none: the settings' or the environment's).
    std::string languageCode;
    std::optional<tLanguage> language = std::nullopt;
};

struct tOptionsResult {
    tOptions options;
    std::string error;  // empty when the command line was understood
};

// args excludes the program name. Accepts "--record FILE" and "--record=FILE".
tOptionsResult parseOptions(const std::vector<std::string>& args);

// The --help text (also printed, on standard error, after a command-line error).
std::string usageText(const std::string& program);
