// Screen composition: the map of the current state, then the user-interface layer in a fixed order.
#include "game/GameView.h"

#include <array>

#include "ui/Shared.h"
#include "game/GameStates.h"
#include "game/tGame.h"
#include "ui/MapView.h"

void drawFrameLines() {
    applyColor(colorTeal);
    gfx().setAlpha(0.6f);
    gfx().setBlend(tBlend::LIGHT);
    gfx().setLineWidth(1.0f);
    static constexpr float lines[][4] = {
        {20, 0, 20, 336},   {620, 0, 620, 480},   {0, 336, 184, 336}, {184, 336, 184, 440},
        {184, 364, 620, 364}, {0, 440, 620, 440}, {0, 445, 620, 445},
    };
    for (const auto& l : lines) gfx().drawLine(l[0], l[1], l[2], l[3], true);
    for (float top : {360.0f, 385.0f, 410.0f}) drawFrame(-1.0f, top, 20.0f, 15.0f);
}

namespace {

void drawMap(tGame& game) {
    if (!game.level) return;
    const int slice = static_cast<int>(game.CurrentTime * 200.0f);
    for (const auto& city : game.level->cities) {
        if (!city) continue;
        const tPopulation* population = game.sim.population(city, slice);
        city->draw(population ? *population : tPopulation{});
    }
    for (const auto& famine : game.currentFamines)
        if (auto city = game.level->city(famine->cityId)) city->drawFamine();
    for (const auto& ghost : ghostRoutes(game.allArrows, game.currentArrows, game.CurrentTime)) drawGhostRoute(*ghost);
    for (const auto& arrow : game.currentArrows) arrow->draw(game.input.x(), game.input.y());
    if (game.state == tGame::DRAGGING && game.startCity) {
        // The rubber band points from the start city to the pointer.
        applyArrowTypeColor(game.currentArrowType);
        gfx().setAlpha(1.0f);
        drawArrow(game.startCity->x, game.startCity->y, game.input.pointerX(), game.input.pointerY());
    }
    // Names last: no square, famine or route is drawn over them.
    for (const auto& city : game.level->cities)
        if (city) drawCityName(*city);
    if (const int number = game.cityNumber(game.pinnedCity)) {
        tPopulationPlot::drawPinMark(*game.pinnedCity);
        // Faint while a route is being drawn or grabbed, when the cities beneath matter most.
        game.plot.draw(*game.level, number, game.sim.shownHistory(static_cast<std::size_t>(number - 1)), game.timebar, game.CurrentTime, game.input.pointerX(),
                       game.input.pointerY(), game.state == tGame::DRAGGING || game.state == tGame::DRAGARROW);
    }
}

}  // namespace

void drawTitleScreen(tGame& game) { game.title.draw(); }

void drawSelectionScreen(tGame& game) {
    game.levelSelector.draw();
    // The selection has no hint line of its own; it shows one only to say why a chapter is locked.
    if (game.levelSelector.lockedPressed) game.hint.draw();
}

void drawConversationScreen(tGame& game) {
    game.drawUI();
    applyColor(colorBlack);
    gfx().setBlend(tBlend::ALPHA);
    gfx().setAlpha(0.6f);
    gfx().drawRect(0.0f, 0.0f, 640.0f, 480.0f);
    game.dialogVesk.draw();
    game.dialogMoru.draw();
    game.hint.draw();
}

void drawPlanningScreen(tGame& game) {
    drawMap(game);
    game.drawUI();
    if (game.state != tGame::REVIEW) drawTargetCount(game);
    game.hint.draw();
}

void drawEpilogueScreen(tGame& game) {
    game.epilogue.draw();
    game.hint.draw();
}

void drawBriefScreen(tGame& game) {
    drawMap(game);
    game.drawUI();
    drawTargetCount(game);
    game.brief.draw();
    game.hint.draw();
}

void tGame::draw() {
    gfx().setBlend(tBlend::LIGHT);
    const tStateInfo* info = stateInfo(state);
    if (info && info->draw) info->draw(*this);
    // Over every screen: the music keys work everywhere.
    volumeIndicator.draw();
}

void tGame::drawUI() {
    gfx().beginStaticLayer();
    drawFrameLines();
    gfx().endStaticLayer();
    // The readout follows the pointer on the bar while planning, and the cursor while it is dragged.
    const bool readout = state == DRAGTIMEBAR || (state == NORMAL && timebar.isIn(input.x(), input.y()));
    timebar.draw(CurrentTime, level ? level->famines : tList<tFamine>{}, allArrows, selectedArrow, readout);

    gfx().setBlend(tBlend::LIGHT);
    gfx().setAlpha(0.2f);
    applyColor(colorWhite);
    gfx().beginStaticLayer();
    gfx().tileImage(shared.images.grid, 0.0f, 0.0f, 0);
    gfx().endStaticLayer();

    // The city under the pointer, else the pinned one, else the whole area.
    const int slice = static_cast<int>(CurrentTime * 200.0f);
    if (const tCityRef& shown = selectedCity ? selectedCity : pinnedCity)
        cityInfo.drawCity(*shown, sim.shownPopulation(shown, slice), checkFamine(shown));
    else cityInfo.drawAll(slice >= 0 && slice < kSliceCount ? &sim.shownTotals()[slice] : nullptr);

    // The chosen route type always shows hovered; pointer tracking clears it when it next recomputes.
    if (currentArrowType == 3) buttonArrowBoth->mouseover = 1;
    else if (currentArrowType == 1) buttonArrowOur->mouseover = 1;
    else if (currentArrowType == 2) buttonArrowOther->mouseover = 1;
    for (const auto& button : buttons)
        if (button->visible) button->draw();
}
