// The opening and the frame loop around the one game object.
#include "app/GameRun.h"

#include <filesystem>
#include <optional>
#include <utility>
#include "game/tGame.h"

namespace {

constexpr int kChapterLookFrames = 30;

// What tells a file's new version: its modification time and size; none for a missing file.
using tFileStamp = std::optional<std::pair<std::filesystem::file_time_type, std::uintmax_t>>;
tFileStamp fileStamp(const std::string& path) {
    std::error_code error;
    if (path.empty()) return std::nullopt;
    const auto time = std::filesystem::last_write_time(path, error);
    if (error) return std::nullopt;
    const auto size = std::filesystem::file_size(path, error);
    if (error) return std::nullopt;
    return std::pair{time, size};
}

}  // namespace

int runGame(tShell& shell, const tRunSettings& settings) {
    // The game, and with it the player's volume and mute, before any music: a player who muted it
    // hears nothing from the first second. The game and the shell play through one deck.
    tGame game(shell.assets, shell.music, settings.folders);
    game.init();
    game.useLanguage(settings.language ? *settings.language
                                       : game.settings.language.value_or(settings.environmentLanguage));
    game.title.offersEnd = settings.offersEnd;
    if (settings.reduceMotion) game.settings.reduceMotion = *settings.reduceMotion;
    if (settings.textSpeed) game.settings.textSpeed = *settings.textSpeed;
    if (settings.keys) game.settings.keys = *settings.keys;
    playOpening(shell, settings.openingPauseMs, game.settings.reduceMotion);

    if (settings.progress) game.levelSelector.setProgress(*settings.progress);
    game.writesFiles = settings.writesFiles;
    game.keepsPlans = settings.keepsPlans && settings.writesFiles;
    game.inputVersion = settings.inputVersion;
    game.clipboard = shell.clipboard;
    game.pictures = shell.pictures;
    game.picturesFolder = settings.picturesFolder;
    game.wallClock = settings.wallClock;
    if (settings.anotherCopy && settings.writesFiles) game.playWithoutSaving();

    if (!settings.sharedPlan.empty()) game.openSharedPlan(settings.sharedPlan);
    if (!settings.chapterFile.empty()) game.openChapterFile(settings.chapterFile);
    // The chapter file is looked at twice a second; a change of its time stamp or size reloads it.
    tFileStamp chapterStamp = fileStamp(settings.chapterFile);
    int framesToLook = 0;

    std::FILE* log = settings.stateLog;
    auto logState = [log](int state) {
        if (!log) return;
        std::fprintf(log, "%d\n", state);
        std::fflush(log);
    };
    logState(game.state);
    // The window and the scaling as the options choose: a window or full screen asked on the
    // command line wins for the run until the player chooses again.
    tScaling scalingShown = game.settings.scaling;
    if (shell.display) {
        shell.display->setScaling(scalingShown);
        if (game.settings.windowed && !settings.windowedFromCommandLine) shell.display->setWindowed(*game.settings.windowed);
    }
    std::optional<bool> windowedChosen = game.settings.windowed;
    auto followDisplay = [&] {
        if (!shell.display) return;
        if (game.settings.windowed != windowedChosen) {
            windowedChosen = game.settings.windowed;
            if (windowedChosen) shell.display->setWindowed(*windowedChosen);
        }
        if (game.settings.scaling != scalingShown) shell.display->setScaling(scalingShown = game.settings.scaling);
    };
    tFrameGame frameGame{[&game] { return game.state != tGame::TERMINATE; },
                         [&](const tFrameInput& frame) {
                             const int before = game.state;
                             if (!game.chapterFile.empty() && --framesToLook <= 0) {
                                 framesToLook = kChapterLookFrames;
                                 if (const tFileStamp now = fileStamp(game.chapterFile); now != chapterStamp) {
                                     chapterStamp = now;
                                     game.reloadChapterFile();
                                 }
                             }
                             game.update(frame);
                             if (game.state != before) logState(game.state);
                             followDisplay();
                             shell.input.wantText(game.wantsText());
                             // The next frame is drawn, and the pointer read, through what this state shows.
                             if (shell.display) shell.display->setView(game.view());
                         },
                         [&game](tDrawLayer& g) { game.draw(g); },
                         [&game] { return game.pointerShown(); },
                         [&game] { return game.view(); }};
    float fadeAlpha = game.settings.reduceMotion ? 0.0f : 1.0f;
    runFrames(shell, frameGame, fadeAlpha);
    return game.levelSelector.passedLevel;
}
