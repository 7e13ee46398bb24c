// What the screen shows of the simulation: the submit and undo buttons and the routes' hover marks.
#include "game/tGame.h"

namespace {

// A replay at the cursor leaves no route it passes marked as hovered; pointer tracking marks
// the one under the pointer again when the pointer next moves.
void clearHover(const tList<tArrow>& routes) {
    for (const auto& route : routes) route->mouseover = false;
}

}  // namespace

int tGame::startPlan() {
    sim.start(level);
    if (level) buttonSubmit->setVisible(sim.targetsMet() ? 1 : 0);
    buttonUndo->setActive(0);
    clearHover(currentArrows);
    return 0;
}

void tGame::updateSlices() {
    sim.recompute();
    if (level) buttonSubmit->setVisible(sim.targetsMet() ? 1 : 0);
}

void tGame::updateView() {
    sim.updateView();
    clearHover(currentArrows);
}

void tGame::setTime(float t) {
    if (sim.setTime(t)) clearHover(currentArrows);
}

void tGame::createArrow(const tCityRef& from, const tCityRef& toward, int arrowType) {
    if (sim.createRoute(from, toward, arrowType)) buttonUndo->setActive(1);
}

void tGame::closeArrow(const tArrowRef& arrow) {
    sim.closeRoute(arrow);
    buttonUndo->setActive(1);
}

void tGame::removeArrow(const tArrowRef& arrow) {
    sim.removeRoute(arrow);
    buttonUndo->setActive(1);
}

void tGame::openArrow(const tArrowRef& arrow) {
    if (sim.reopenRoute(arrow)) buttonUndo->setActive(1);
}

void tGame::undoEvent() {
    if (!sim.undo()) return;
    if (level) buttonSubmit->setVisible(sim.targetsMet() ? 1 : 0);
    buttonUndo->setActive(sim.canUndo() ? 1 : 0);
    clearHover(currentArrows);
}
