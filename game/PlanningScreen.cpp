// The planning screen's state, pointer tracking and drawing.
#include "game/PlanningScreen.h"

#include "game/HintSteps.h"
#include "game/tBrief.h"
#include "game/tGame.h"
#include "ui/Layout.h"
#include "ui/tDialogBox.h"

namespace {

struct tPlacement {
    tButtonRef tPlanningScreen::*button;
    tImageRef tImages::*image;
    layout::tPoint at;
    bool visible;
};
constexpr tPlacement kPlacements[] = {
    {&tPlanningScreen::buttonSubmit, &tImages::submit, layout::kSubmitButton, false},
    {&tPlanningScreen::buttonSys, &tImages::sys, layout::kSystemButton, true},
    {&tPlanningScreen::buttonUndo, &tImages::undo, layout::kUndoButton, true},
    {&tPlanningScreen::buttonRedo, &tImages::redo, layout::kRedoButton, true},
    {&tPlanningScreen::buttonArrowBoth, &tImages::both, layout::kBothButton, true},
    {&tPlanningScreen::buttonArrowOur, &tImages::our, layout::kOurButton, true},
    {&tPlanningScreen::buttonArrowOther, &tImages::other, layout::kOtherButton, true},
};

}  // namespace

tPlanningScreen::tPlanningScreen(const tAssets& gameAssets) : assets(gameAssets) {
    // Each is put at the front, so the list ends up in the reverse of this order.
    for (const tPlacement& p : kPlacements) {
        const tButtonRef& button = this->*p.button;
        button->x = p.at.x;
        button->y = p.at.y;
        button->setVisible(p.visible);
        buttons.insert(buttons.begin(), button);
    }
    relabel();
}

void tPlanningScreen::relabel() {
    for (const tPlacement& p : kPlacements) (this->*p.button)->setImage(assets.images.*p.image);
}

void tPlanningScreen::enterChapter(const tLevel* level) {
    // A selection kept from before must never name a city or route of another chapter or plan.
    lastMouseValid = false;
    pinnedCity = nullptr;
    selectedCity = nullptr;
    selectedArrow = nullptr;
    selectedButton = nullptr;
    startCity = nullptr;
    editNoteFrames = 0;
    stepReadoutFrames = 0;
    const bool both = level && level->arrowBOTH, other = level && level->arrowOTHER, our = level && level->arrowOUR;
    buttonArrowBoth->setActive(both);
    buttonArrowOther->setActive(other);
    buttonArrowOur->setActive(our);
    currentArrowType = both ? tRouteType::BOTH : other ? tRouteType::OTHER : tRouteType::OUR;
}

void tPlanningScreen::trackPointer(int x, int y, const tLevel* level, const tList<const tArrow>& open, bool routes) {
    if (lastMouseValid && x == lastMouseX && y == lastMouseY) return;
    lastMouseValid = true;
    lastMouseX = x;
    lastMouseY = y;
    selectedCity = nullptr;
    selectedArrow = nullptr;
    selectedButton = nullptr;
    map.clearHover();

    for (const auto& button : buttons) {
        button->mouseover = button->isIn(x, y);
        if (button->mouseover) selectedButton = button;
    }
    if (level)
        for (const auto& city : level->cities)
            if (city && city->isIn(x, y)) selectedCity = city;
    map.hoveredCity = selectedCity.get();
    if (!routes) return;
    // The first route under the pointer wins, and a city under it hides every route.
    for (const auto& arrow : open) {
        if (!selectedCity && map.routeAt(*arrow, x, y)) {
            selectedArrow = arrow;
            break;
        }
    }
    map.hoveredRoute = selectedArrow.get();
}

void tPlanningScreen::refresh(const Simulation& sim) {
    // No route stays marked as hovered; tracking the pointer marks the one under it again.
    map.spreadOppositeRoutes(sim.openRoutes(), ghostRoutes(sim));
    // What the pointer rests on is found again before the next press: a route taken away or a
    // button hidden by this change must not be acted on by a press that does not move the pointer.
    lastMouseValid = false;
    selectedCity = nullptr;
    selectedArrow = nullptr;
    selectedButton = nullptr;
    for (const auto& button : buttons) button->mouseover = false;
}

void tPlanningScreen::showPlanButtons(const Simulation& sim, bool hasChapter) {
    if (hasChapter) buttonSubmit->setVisible(sim.targetsMet());
    buttonUndo->setActive(sim.canUndo());
    buttonRedo->setActive(sim.canRedo());
}

void tPlanningScreen::say(const tText& note) {
    constexpr int kEditNoteFrames = 240;  // four seconds at sixty frames a second
    editNote = note;
    editNoteFrames = kEditNoteFrames;
}

void tPlanningScreen::showHint(const tText& note) {
    constexpr int kHintNoteFrames = 600;  // ten seconds: a hint is read, then thought about
    hintNote = note;
    hintNoteFrames = kHintNoteFrames;
}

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
}

void tPlanningScreen::drawMap(tDrawLayer& g, const tShown& shown) const {
    if (!shown.level) return;
    const tLevel& level = *shown.level;
    const Simulation& sim = shown.sim;
    const int slice = sliceAt(sim.time());
    for (const auto& city : level.cities) {
        if (!city) continue;
        const tPopulation* population = sim.population(city, slice);
        map.drawCity(g, *city, population ? *population : tPopulation{});
    }
    for (const auto& famine : sim.faminesNow())
        if (auto city = level.city(famine->cityId)) map.drawFamine(g, *city);
    for (const auto& ghost : ghostRoutes(sim)) map.drawGhostRoute(g, *ghost);
    const int px = static_cast<int>(shown.pointerX), py = static_cast<int>(shown.pointerY);
    for (const auto& arrow : sim.openRoutes()) map.drawRoute(g, *arrow, px, py);
    if (shown.dragging && startCity) {
        // The rubber band points from the start city to the pointer.
        applyArrowTypeColor(g, currentArrowType);
        g.setAlpha(1.0f);
        drawArrow(g, assets.images, startCity->x, startCity->y, shown.pointerX, shown.pointerY);
    }
    // The hint routes asked for: yellow ghosts of a winning plan, for the player to draw.
    for (std::size_t i = 0; i < shown.hintGhosts && i < level.hintRoutes.size(); ++i) {
        const tHintRoute& route = level.hintRoutes[i];
        const tCityRef from = level.city(route.from), toward = level.city(route.toward);
        if (!from || !toward) continue;
        applyColor(g, colorYellow);
        g.setAlpha(0.45f);
        drawArrow(g, assets.images, from->x, from->y, toward->x, toward->y);
        g.setAlpha(1.0f);
    }
    // Names last: no square, famine or route is drawn over them.
    for (const auto& city : level.cities)
        if (city) map.drawCityName(g, *city);
    if (const int number = level.numberOf(pinnedCity)) {
        tPopulationPlot::drawPinMark(g, *pinnedCity);
        // Faint while a route is being drawn or grabbed, when the cities beneath matter most.
        plot.draw(g, assets.words(), level, number, sim.shownHistory(static_cast<std::size_t>(number - 1)), timebar, sim.time(),
                  shown.pointerX, shown.pointerY, shown.dragging || shown.grabbing);
    }
    drawHintNote(g, level);
}

void tPlanningScreen::drawHintNote(tDrawLayer& g, const tLevel& level) const {
    const tFontRef font = g.getFont();
    if (hintNoteFrames <= 0 || hintNote.empty() || !font) return;
    const std::vector<tText> keepTogether = level.wordsKeptWhole();
    constexpr float kX = layout::kHintNoteX, kY = layout::kHintNoteY, kWidth = layout::kHintNoteWidth, kPad = 6.0f;
    const float height = wrappedTextHeight(hintNoteLines, *font, hintNote, static_cast<int>(kWidth), 1.2f, keepTogether);
    // A solid plate: nothing of the map may show through the words.
    g.setBlend(tBlend::ALPHA);
    applyColor(g, colorBlack);
    g.setAlpha(1.0f);
    g.drawRect(kX - kPad, kY - kPad, kWidth + 2 * kPad, height + 2 * kPad);
    g.setBlend(tBlend::LIGHT);
    applyColor(g, colorYellow);
    g.setAlpha(0.5f);
    g.setLineWidth(1.0f);
    drawFrame(g, kX - kPad, kY - kPad, kWidth + 2 * kPad, height + 2 * kPad);
    g.setAlpha(1.0f);
    drawWrappedText(g, hintNoteLines, hintNote, kX, kY, static_cast<int>(kWidth), 1.2f, tText::npos, keepTogether);
}

void tPlanningScreen::drawPanels(tDrawLayer& g, const tShown& shown) const {
    const Simulation& sim = shown.sim;
    g.beginStaticLayer();
    drawFrameLines(g);
    g.endStaticLayer();
    timebar.draw(g, assets.words(), sim.time(), shown.level ? shown.level->famines : tList<tFamine>{}, sim, selectedArrow.get(),
                 shown.readout);

    g.setBlend(tBlend::LIGHT);
    g.setAlpha(0.2f);
    applyColor(g, colorWhite);
    g.beginStaticLayer();
    g.tileImage(assets.images.grid, 0.0f, 0.0f, 0);
    g.endStaticLayer();

    // The city under the pointer, else the pinned one, else the whole area.
    const int slice = sliceAt(sim.time());
    if (const tCityRef& city = selectedCity ? selectedCity : pinnedCity)
        cityInfo.drawCity(g, assets.words(), *city, sim.shownPopulation(city, slice), sim.famineIn(city));
    else cityInfo.drawAll(g, assets.words(), slice >= 0 && slice < kSliceCount ? &sim.shownTotals()[slice] : nullptr);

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
        tButton look = *button;
        look.mouseover = true;
        look.draw(g);
    }
}

tPlanningScreen::tShown tPlanningScreen::shownFor(const tGame& game) const {
    // The readout follows the pointer on the bar while planning, and the cursor while it is dragged.
    // After a key's step it shows for a while wherever the pointer is.
    const bool readout = game.state == tGame::DRAGTIMEBAR ||
                         (game.state == tGame::NORMAL && (stepReadoutFrames > 0 || timebar.isIn(game.input.x(), game.input.y())));
    return {.level = game.level.get(),
            .sim = game.sim,
            .pointerX = game.input.pointerX(),
            .pointerY = game.input.pointerY(),
            .dragging = game.state == tGame::DRAGGING,
            .grabbing = game.state == tGame::DRAGARROW,
            .readout = readout,
            .hintGhosts = game.level ? hints::ghostsShown(*game.level, game.plans.hintsUsed) : 0};
}

void tPlanningScreen::draw(tDrawLayer& g, const tGame& game) const {
    const tShown shown = shownFor(game);
    drawMap(g, shown);
    drawPanels(g, shown);
    if (game.state == tGame::NORMAL) readAgain.draw(g, game.assets.words());
    if (game.state != tGame::REVIEW) drawTargetCount(g, game.assets.words(), readTargets(game.level.get(), game.sim));
    else drawRoutesAgainstPar(g, game.assets.words(), reviewRoutes, game.par());
    game.hint.draw(g);
}
