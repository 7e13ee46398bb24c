// The opening and the frame loop around the one game object.
#include "app/GameRun.h"

#include "game/tGame.h"

int runGame(tShell& shell, const tRunSettings& settings) {
    // The game, and with it the player's volume and mute, before any music: a player who muted it
    // hears nothing from the first second. The game and the shell play through one deck.
    tGame game(shell.assets, shell.music, settings.folders);
    game.init();
    game.useLanguage(settings.language ? *settings.language
                                       : game.settings.language.value_or(settings.environmentLanguage));
    game.title.offersEnd = settings.offersEnd;
    playOpening(shell, settings.openingPauseMs);

    if (settings.progress) game.levelSelector.setProgress(*settings.progress);
    game.writesFiles = settings.writesFiles;
    game.keepsPlans = settings.keepsPlans && settings.writesFiles;
    game.inputVersion = settings.inputVersion;
    if (settings.anotherCopy && settings.writesFiles) game.playWithoutSaving();

    std::FILE* log = settings.stateLog;
    auto logState = [log](int state) {
        if (!log) return;
        std::fprintf(log, "%d\n", state);
        std::fflush(log);
    };
    logState(game.state);
    tFrameGame frameGame{[&game] { return game.state != tGame::TERMINATE; },
                         [&game, &logState](const tFrameInput& frame) {
                             const int before = game.state;
                             game.update(frame);
                             if (game.state != before) logState(game.state);
                         },
                         [&game](tDrawLayer& g) { game.draw(g); }};
    float fadeAlpha = 1.0f;
    runFrames(shell, frameGame, fadeAlpha);
    return game.levelSelector.passedLevel;
}
