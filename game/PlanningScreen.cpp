// The planning screen's state, pointer tracking and drawing.
#include "game/PlanningScreen.h"

#include <algorithm>
#include <cmath>
#include "game/HintSteps.h"
#include "game/tBrief.h"
#include "game/tGame.h"
#include "ui/Layout.h"
#include "ui/tDialogBox.h"

namespace {

struct tPlacement {
    tButtonRef tPlanningScreen::*button;
    tImageRef tImages::*image;
    layout::tPoint layout::tLayout::*at;
    bool visible;
};
constexpr tPlacement kPlacements[] = {
    {&tPlanningScreen::buttonSubmit, &tImages::submit, &layout::tLayout::submit, false},
    {&tPlanningScreen::buttonSys, &tImages::sys, &layout::tLayout::system, true},
    {&tPlanningScreen::buttonUndo, &tImages::undo, &layout::tLayout::undo, true},
    {&tPlanningScreen::buttonRedo, &tImages::redo, &layout::tLayout::redo, true},
    {&tPlanningScreen::buttonArrowBoth, &tImages::both, &layout::tLayout::both, true},
    {&tPlanningScreen::buttonArrowOur, &tImages::our, &layout::tLayout::our, true},
    {&tPlanningScreen::buttonArrowOther, &tImages::other, &layout::tLayout::other, true},
};

}  // namespace

tPlanningScreen::tPlanningScreen(const tAssets& gameAssets) : assets(gameAssets) {
    // Each is put at the front, so the list ends up in the reverse of this order.
    for (const tPlacement& p : kPlacements) {
        const tButtonRef& button = this->*p.button;
        button->setVisible(p.visible);
        buttons.insert(buttons.begin(), button);
    }
    useLayout(layout::kDesktop);
}

void tPlanningScreen::useLayout(const layout::tLayout& chosen) {
    at = &chosen;
    for (const tPlacement& p : kPlacements) {
        tButton& button = *(this->*p.button);
        button.x = (chosen.*p.at).x;
        button.y = (chosen.*p.at).y;
        button.scale = chosen.buttonScale;
    }
    relabel();
    timebar.x = chosen.timebar.x, timebar.y = chosen.timebar.y, timebar.w = chosen.timebar.w, timebar.h = chosen.timebar.h;
    strip.rect = chosen.planStrip;
    cityInfo.x = chosen.populationPanel.x, cityInfo.y = chosen.populationPanel.y;
    readAgain.box = chosen.readAgain;
    skipReview.box = chosen.reviewSkip;
    copyReviewCode.box = chosen.reviewCopy;
    reviewPicture.box = chosen.reviewPicture;
    // Nothing pointed at in the old places stays marked.
    lastMouseValid = false;
}

bool tPlanningScreen::cityHit(const tCity& city, int x, int y) const {
    if (at->cityHitHalf == layout::kCitySquareHalf) return city.isIn(x, y);
    const double dx = std::trunc(std::fabs(static_cast<double>(city.x) - x));
    const double dy = std::trunc(std::fabs(static_cast<double>(city.y) - y));
    return dx < at->cityHitHalf && dy < at->cityHitHalf;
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
    keyFocus.reset();
    keyStart = nullptr;
    keyRoute = nullptr;
    tapStart = nullptr;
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
    stripRoute = nullptr;

    for (const auto& button : buttons) {
        button->mouseover = button->isIn(x, y);
        if (button->mouseover) selectedButton = button;
    }
    if (level)
        for (const auto& city : level->cities)
            if (city && cityHit(*city, x, y)) selectedCity = city;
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
    if (selectedArrow || selectedButton || selectedCity) return;
    stripRoute = strip.routeAt(x, y);
    // A faint route on the map (closed, or not yet open) lights its lane and says when it is open.
    for (const auto& faint : faintRoutes)
        if (!stripRoute && map.routeAt(*faint, x, y)) stripRoute = faint.get();
}

void tPlanningScreen::refresh(const Simulation& sim) {
    strip.setPlan(sim);
    if (keyRoute && std::find(sim.allRoutes().begin(), sim.allRoutes().end(), keyRoute) == sim.allRoutes().end())
        keyRoute = nullptr;
    laterRoutes.clear();
    const float now = sim.time();
    // The strip's lanes are the plan's routes oldest first, the simulation's list newest first.
    const auto& routes = sim.allRoutes();
    for (std::size_t k = 0; k < strip.lanes().size() && k < routes.size(); ++k) {
        const tPlanStrip::tLane& lane = strip.lanes()[k];
        const bool openNow = std::any_of(lane.open.begin(), lane.open.end(), [&](const auto& s) { return s.first <= now && now < s.second; });
        const bool later = std::any_of(lane.open.begin(), lane.open.end(), [&](const auto& s) { return s.first > now; });
        const tArrowRef& route = routes[routes.size() - 1 - k];
        if (later && !openNow && route.get() == lane.route) laterRoutes.push_back(route);
    }
    // No route stays marked as hovered; tracking the pointer marks the one under it again.
    faintRoutes = ghostRoutes(sim);
    faintRoutes.insert(faintRoutes.end(), laterRoutes.begin(), laterRoutes.end());
    map.spreadOppositeRoutes(sim.openRoutes(), faintRoutes);
    // What the pointer rests on is found again before the next press: a route taken away or a
    // button hidden by this change must not be acted on by a press that does not move the pointer.
    lastMouseValid = false;
    selectedCity = nullptr;
    selectedArrow = nullptr;
    selectedButton = nullptr;
    stripRoute = nullptr;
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

void drawFrameLines(tDrawLayer& g, const tPalette& colors, const layout::tLayout& at) {
    applyColor(g, colors.frame);
    g.setAlpha(0.6f);
    g.setBlend(tBlend::LIGHT);
    g.setLineWidth(1.0f);
    for (int k = 0; k < at.frameLineCount; ++k) {
        const float* l = at.frameLines[k];
        g.drawLine(l[0], l[1], l[2], l[3], true);
    }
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
    if (!laterRoutes.empty()) {
        // The times of routes still to open are set clear of every city and its name.
        std::vector<layout::tRect> taken;
        const int lineHeight = g.getFont() ? g.getFont()->lineHeight : 0;
        for (const auto& city : level.cities) {
            if (!city) continue;
            const int cx = wholePixel(city->x), cy = wholePixel(city->y);
            taken.push_back({cx - layout::kCitySquareHalf, cy - layout::kCitySquareHalf, 2 * layout::kCitySquareHalf,
                             2 * layout::kCitySquareHalf});
            taken.push_back(layout::cityNamePlate(cx, cy, g.textWidth(city->name), lineHeight));
        }
        for (const auto& later : laterRoutes)
            taken.push_back(map.drawLaterRoute(g, *later, timeInTenths(later->startTime, assets.words()), taken));
    }
    const int px = static_cast<int>(shown.pointerX), py = static_cast<int>(shown.pointerY);
    for (const auto& arrow : sim.openRoutes()) map.drawRoute(g, *arrow, px, py);
    const tPalette& colors = assets.colors();
    // A lane pointed at in the strip lights its route on the map, whatever the cursor's time.
    if (stripRoute) map.drawLitRoute(g, *stripRoute);
    if (shown.dragging && startCity) {
        // The rubber band points from the start city to the pointer.
        applyArrowTypeColor(g, colors, currentArrowType);
        g.setAlpha(1.0f);
        drawArrow(g, assets.images, startCity->x, startCity->y, shown.pointerX, shown.pointerY);
        drawRouteMark(g, colors, currentArrowType, startCity->x, startCity->y, shown.pointerX, shown.pointerY, 1.0f);
    }
    // The hint routes asked for: ghosts of a winning plan in a colour of their own, for the player
    // to draw.
    for (std::size_t i = 0; i < shown.hintGhosts && i < level.hintRoutes.size(); ++i) {
        const tHintRoute& route = level.hintRoutes[i];
        const tCityRef from = level.city(route.from), toward = level.city(route.toward);
        if (!from || !toward) continue;
        applyColor(g, colors.hintGhost);
        g.setAlpha(0.45f);
        drawArrow(g, assets.images, from->x, from->y, toward->x, toward->y);
        g.setAlpha(1.0f);
    }
    // Names last: no square, famine, route or pin mark is drawn over them.
    if (level.numberOf(pinnedCity)) tPopulationPlot::drawPinMark(g, colors, *pinnedCity);
    for (const auto& city : level.cities)
        if (city) map.drawCityName(g, *city);
    if (const int number = level.numberOf(pinnedCity)) {
        // Faint while a route is being drawn or grabbed, when the cities beneath matter most.
        plot.draw(g, assets.words(), colors, level, number, sim.shownHistory(static_cast<std::size_t>(number - 1)), timebar, sim.time(),
                  shown.pointerX, shown.pointerY, shown.dragging || shown.grabbing);
    }
    drawHintNote(g, level);
}

void tPlanningScreen::drawHintNote(tDrawLayer& g, const tLevel& level) const {
    const tFontRef font = g.getFont();
    if (hintNoteFrames <= 0 || hintNote.empty() || !font) return;
    const std::vector<tText> keepTogether = level.wordsKeptWhole();
    const float kX = static_cast<float>(at->hintNoteX), kY = static_cast<float>(at->hintNoteY),
                kWidth = static_cast<float>(at->hintNoteWidth), kPad = 6.0f;
    const float height = wrappedTextHeight(hintNoteLines, *font, hintNote, static_cast<int>(kWidth), 1.2f, keepTogether);
    // A solid plate: nothing of the map may show through the words.
    g.setBlend(tBlend::ALPHA);
    applyColor(g, assets.colors().plate);
    g.setAlpha(1.0f);
    g.drawRect(kX - kPad, kY - kPad, kWidth + 2 * kPad, height + 2 * kPad);
    g.setBlend(tBlend::LIGHT);
    applyColor(g, assets.colors().hint);
    g.setAlpha(0.5f);
    g.setLineWidth(1.0f);
    drawFrame(g, kX - kPad, kY - kPad, kWidth + 2 * kPad, height + 2 * kPad);
    g.setAlpha(1.0f);
    drawWrappedText(g, hintNoteLines, hintNote, kX, kY, static_cast<int>(kWidth), 1.2f, tText::npos, keepTogether);
}

void tPlanningScreen::drawPanels(tDrawLayer& g, const tShown& shown) const {
    const Simulation& sim = shown.sim;
    const tPalette& colors = assets.colors();
    g.beginStaticLayer();
    drawFrameLines(g, colors, *at);
    g.endStaticLayer();
    timebar.draw(g, assets.words(), colors, sim.time(), shown.level ? shown.level->famines : tList<tFamine>{}, sim, selectedArrow.get(),
                 shown.readout);
    strip.draw(g, colors, timebar, sim.time(), litRoute());

    g.setBlend(tBlend::LIGHT);
    g.setAlpha(0.2f);
    applyColor(g, kImageAsMade);
    g.beginStaticLayer();
    g.tileImage(assets.images.grid, 0.0f, 0.0f, 0);
    g.endStaticLayer();

    // The city under the pointer, else the pinned one, else the whole area.
    const int slice = sliceAt(sim.time());
    if (const tCityRef& city = selectedCity ? selectedCity : pinnedCity)
        cityInfo.drawCity(g, assets.words(), colors, *city, sim.shownPopulation(city, slice), sim.famineIn(city));
    else cityInfo.drawAll(g, assets.words(), colors, slice >= 0 && slice < kSliceCount ? &sim.shownTotals()[slice] : nullptr);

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
    const bool readout = picture || game.state == tGame::DRAGTIMEBAR ||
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
    if (game.state == tGame::NORMAL) drawKeyFocus(g);
    if (game.state == tGame::REVIEW && game.sim.time() > 0.0f) skipReview.draw(g, game.assets.words(), assets.colors());
    if (game.state == tGame::REVIEW && game.sharesPlans()) {
        copyReviewCode.draw(g, game.assets.words(), assets.colors());
        reviewPicture.draw(g, game.assets.words(), assets.colors());
    }
    if (game.state == tGame::NORMAL && !picture) readAgain.draw(g, game.assets.words(), game.assets.colors());
    if (game.state != tGame::REVIEW)
        drawTargetCount(g, game.assets.words(), game.assets.colors(),
                        picture ? readTargetsAt(game.level.get(), game.sim, game.sim.time()) : readTargets(game.level.get(), game.sim),
                        *at);
    else drawRoutesAgainstPar(g, game.assets.words(), game.assets.colors(), reviewRoutes, game.par(), *at);
    game.hint.draw(g, game.assets.colors());
}
