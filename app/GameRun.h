// One whole run of the game after start-up, shared by play on screen and headless replays.
#pragma once
#include <functional>
#include <cstdio>
#include <optional>
#include "app/Shell.h"
#include "game/InputVersion.h"
#include "game/PlayerFolders.h"
#include "game/Settings.h"

struct tRunSettings {
    // Each new state's number on its own line, the first state too (end-to-end tests follow it).
    std::FILE* stateLog = nullptr;
    // The progress to start from instead of the saved one (a replay starts where its recording did).
    std::optional<int> progress;
    // Off for replays, which never write a file.
    bool writesFiles = true;
    // Off for recorded runs and replays: chapters start with empty plans and none is kept, so that a
    // replay, which reads no player file, plays what was recorded.
    bool keepsPlans = true;
    // Off in the browser, where ending the game would leave a dead page: the title has no 结束.
    bool offersEnd = true;
    // The opening's music alone before the splash. The browser starts music only after the
    // player's first press, so there it would be a silent wait at a black page.
    int openingPauseMs = 1000;
    // The language of the run when it is fixed from outside (--lang, a recording); otherwise the
    // one kept in the settings, else the environment's.
    std::optional<tLanguage> language = std::nullopt;
    // The environment's language, for a first start before the player has chosen one.
    tLanguage environmentLanguage = tLanguage::zh;
    // The input's version (game/InputVersion.h): a replay's is its recording's, so that the
    // recording plays as it was played.
    int inputVersion = kInputVersion;
    // What a replay's recording says of the settings that change what a run does; none: the
    // player's own.
    std::optional<bool> reduceMotion;
    std::optional<tSettings::tTextSpeed> textSpeed;
    std::optional<tKeyBindings> keys;
    // A chapter file to play at the start (--chapter), read again when it changes; empty for none.
    std::string chapterFile;
    // A plan code to open at the start (the browser's page address, `#plan=CODE`); empty for none.
    std::string sharedPlan;
    // The player's pictures folder (XDG_PICTURES_DIR, else ~/Pictures); empty for none.
    std::string picturesFolder;
    // The date and time now, for the date a solution was won; none for replays.
    std::function<std::string()> wallClock;
    // --windowed or --fullscreen was given: it wins over the kept choice for this run.
    bool windowedFromCommandLine = false;
    // Where the player's files are kept (none for a replay).
    tPlayerFolders folders;
    // Another copy of the game holds them: read, never written.
    bool anotherCopy = false;
};

// The opening, then frames until the game ends or closing is requested. Returns the progress reached.
int runGame(tShell& shell, const tRunSettings& settings);
