// Screen composition: the map of the current state, then the user-interface layer in a fixed order.
#include "game/GameView.h"

#include <array>

#include "ui/Paint.h"
#include "game/GameStates.h"
#include "game/tGame.h"
#include "ui/MapView.h"

void drawFrameLines(tDrawLayer& g) {
    applyColor(g, colorTeal);
    g.setAlpha(0.6f);
    g.setBlend(tBlend::LIGHT);
    g.setLineWidth(1.0f);
    static constexpr float lines[][4] = {
        {20, 0, 20, 336},   {620, 0, 620, 480},   {0, 336, 184, 336}, {184, 336, 184, 440},
        {184, 364, 620, 364}, {0, 440, 620, 440}, {0, 445, 620, 445},
    };
    for (const auto& l : lines) g.drawLine(l[0], l[1], l[2], l[3], true);
    for (float top : {360.0f, 385.0f, 410.0f}) drawFrame(g, -1.0f, top, 20.0f, 15.0f);
}

namespace {

void drawMap(tGame& game, tDrawLayer& g) {
    if (!game.level) return;
    const tMapView& map = game.map;
    const int slice = static_cast<int>(game.CurrentTime * 200.0f);
    for (const auto& city : game.level->cities) {
        if (!city) continue;
        const tPopulation* population = game.sim.population(city, slice);
        map.drawCity(g, *city, population ? *population : tPopulation{});
    }
    for (const auto& famine : game.currentFamines)
        if (auto city = game.level->city(famine->cityId)) map.drawFamine(g, *city);
    for (const auto& ghost : ghostRoutes(game.sim)) map.drawGhostRoute(g, *ghost);
    for (const auto& arrow : game.currentArrows) map.drawRoute(g, *arrow, game.input.x(), game.input.y());
    if (game.state == tGame::DRAGGING && game.startCity) {
        // The rubber band points from the start city to the pointer.
        applyArrowTypeColor(g, game.currentArrowType);
        g.setAlpha(1.0f);
        drawArrow(g, game.assets.images, game.startCity->x, game.startCity->y, game.input.pointerX(),
                  game.input.pointerY());
    }
    // Names last: no square, famine or route is drawn over them.
    for (const auto& city : game.level->cities)
        if (city) map.drawCityName(g, *city);
    if (const int number = game.cityNumber(game.pinnedCity)) {
        tPopulationPlot::drawPinMark(g, *game.pinnedCity);
        // Faint while a route is being drawn or grabbed, when the cities beneath matter most.
        game.plot.draw(g, *game.level, number, game.sim.shownHistory(static_cast<std::size_t>(number - 1)),
                       game.timebar, game.CurrentTime, game.input.pointerX(), game.input.pointerY(),
                       game.state == tGame::DRAGGING || game.state == tGame::DRAGARROW);
    }
}

}  // namespace

void drawTitleScreen(tGame& game, tDrawLayer& g) { game.title.draw(g); }

void drawSelectionScreen(tGame& game, tDrawLayer& g) {
    game.levelSelector.draw(g);
    // The selection has no hint line of its own; it shows one only for its notices and to say why
    // a chapter is locked.
    if (!game.levelSelector.hintLine().empty()) game.hint.draw(g);
}

void drawConversationScreen(tGame& game, tDrawLayer& g) {
    game.drawUI(g);
    applyColor(g, colorBlack);
    g.setBlend(tBlend::ALPHA);
    g.setAlpha(0.6f);
    g.drawRect(0.0f, 0.0f, 640.0f, 480.0f);
    game.dialogVesk.draw(g);
    game.dialogMoru.draw(g);
    game.hint.draw(g);
}

void drawPlanningScreen(tGame& game, tDrawLayer& g) {
    drawMap(game, g);
    game.drawUI(g);
    if (game.state != tGame::REVIEW) drawTargetCount(g, readTargets(game.level.get(), game.sim));
    game.hint.draw(g);
}

void drawEpilogueScreen(tGame& game, tDrawLayer& g) {
    game.epilogue.draw(g);
    game.hint.draw(g);
}

void drawBriefScreen(tGame& game, tDrawLayer& g) {
    drawMap(game, g);
    game.drawUI(g);
    const std::vector<tTargetReading> readings = readTargets(game.level.get(), game.sim);
    drawTargetCount(g, readings);
    game.brief.draw(g, game.level.get(), game.level ? game.level->id : 0, readings);
    game.hint.draw(g);
}

void tGame::draw(tDrawLayer& g) {
    g.setBlend(tBlend::LIGHT);
    const tStateInfo* info = stateInfo(state);
    if (info && info->draw) info->draw(*this, g);
    // Over every screen: the music keys work everywhere.
    volumeIndicator.draw(g);
}

void tGame::drawUI(tDrawLayer& g) {
    g.beginStaticLayer();
    drawFrameLines(g);
    g.endStaticLayer();
    // The readout follows the pointer on the bar while planning, and the cursor while it is dragged.
    const bool readout = state == DRAGTIMEBAR || (state == NORMAL && timebar.isIn(input.x(), input.y()));
    timebar.draw(g, CurrentTime, level ? level->famines : tList<tFamine>{}, sim, selectedArrow.get(), readout);

    g.setBlend(tBlend::LIGHT);
    g.setAlpha(0.2f);
    applyColor(g, colorWhite);
    g.beginStaticLayer();
    g.tileImage(assets.images.grid, 0.0f, 0.0f, 0);
    g.endStaticLayer();

    // The city under the pointer, else the pinned one, else the whole area.
    const int slice = static_cast<int>(CurrentTime * 200.0f);
    if (const tCityRef& shown = selectedCity ? selectedCity : pinnedCity)
        cityInfo.drawCity(g, *shown, sim.shownPopulation(shown, slice), checkFamine(shown));
    else cityInfo.drawAll(g, slice >= 0 && slice < kSliceCount ? &sim.shownTotals()[slice] : nullptr);

    // The chosen route type always shows hovered, whatever the pointer rests on.
    const tButtonRef& chosen = currentArrowType == tRouteType::BOTH  ? buttonArrowBoth
                               : currentArrowType == tRouteType::OUR ? buttonArrowOur
                                                                      : buttonArrowOther;
    for (const auto& button : buttons) {
        if (!button->visible) continue;
        if (button != chosen) {
            button->draw(g);
            continue;
        }
        tButton shown = *button;
        shown.mouseover = true;
        shown.draw(g);
    }
}
