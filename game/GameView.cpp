// Screen composition: the map of the current state, then the user-interface layer in a fixed order.
#include "game/GameView.h"

#include <array>

#include "ui/Paint.h"
#include "game/GameStates.h"
#include "game/HintSteps.h"
#include "game/tGame.h"
#include "ui/MapView.h"

void drawTitleScreen(tGame& game, tDrawLayer& g) { game.title.draw(g); }

void drawSelectionScreen(tGame& game, tDrawLayer& g) {
    game.levelSelector.draw(g);
    // The selection has no hint line of its own; it shows one only for its notices and to say why
    // a chapter is locked.
    if (!game.levelSelector.hintLine().empty()) game.hint.draw(g);
}

void drawConversationScreen(tGame& game, tDrawLayer& g) {
    game.planning.drawPanels(g, game.shown());
    applyColor(g, colorBlack);
    g.setBlend(tBlend::ALPHA);
    g.setAlpha(0.6f);
    g.drawRect(0.0f, 0.0f, 640.0f, 480.0f);
    game.conversation.draw(g);
    game.hint.draw(g);
}

void drawPlanningScreen(tGame& game, tDrawLayer& g) {
    game.planning.drawMap(g, game.shown());
    game.planning.drawPanels(g, game.shown());
    if (game.state != tGame::REVIEW) drawTargetCount(g, game.assets.words(), readTargets(game.level.get(), game.sim));
    else drawRoutesAgainstPar(g, game.assets.words(), static_cast<int>(game.sim.allRoutes().size()), game.par());
    game.hint.draw(g);
}

void drawEpilogueScreen(tGame& game, tDrawLayer& g) {
    game.epilogue.draw(g);
    game.hint.draw(g);
}

void drawBriefScreen(tGame& game, tDrawLayer& g) {
    game.planning.drawMap(g, game.shown());
    game.planning.drawPanels(g, game.shown());
    const std::vector<tTargetReading> readings = readTargets(game.level.get(), game.sim);
    drawTargetCount(g, game.assets.words(), readings);
    game.brief.draw(g, game.level.get(), game.level ? game.level->id : 0, readings);
    game.hint.draw(g);
}

void tGame::draw(tDrawLayer& g) {
    g.setBlend(tBlend::LIGHT);
    const tStateInfo* info = stateInfo(state);
    if (info && info->draw) info->draw(*this, g);
    // Over every screen: the music keys work everywhere.
    volumeIndicator.draw(g, assets.words());
}

tPlanningScreen::tShown tGame::shown() const {
    // The readout follows the pointer on the bar while planning, and the cursor while it is dragged.
    const bool readout =
        state == DRAGTIMEBAR || (state == NORMAL && planning.timebar.isIn(input.x(), input.y()));
    return {.level = level.get(),
            .sim = sim,
            .pointerX = input.pointerX(),
            .pointerY = input.pointerY(),
            .dragging = state == DRAGGING,
            .grabbing = state == DRAGARROW,
            .readout = readout,
            .hintGhosts = level ? hints::ghostsShown(*level, plans.hintsUsed) : 0};
}
