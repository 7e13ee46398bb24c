// What the screen shows of the simulation (the submit, undo and redo buttons, the routes' hover
// marks) and the plan kept for the chapter, noted on every edit.
#include "game/tGame.h"

#include <algorithm>

namespace {

// A replay at the cursor leaves no route it passes marked as hovered; pointer tracking marks
// the one under the pointer again when the pointer next moves.
void clearHover(const tList<tArrow>& routes) {
    for (const auto& route : routes) route->mouseover = false;
}

constexpr const char16_t* kNoticePlanUnusable = u"保存的方案无法使用，已另存一旁；本章从空白方案开始";

}  // namespace

void tGame::showPlanButtons() {
    if (level) buttonSubmit->setVisible(sim.targetsMet() ? 1 : 0);
    buttonUndo->setActive(sim.canUndo() ? 1 : 0);
    buttonRedo->setActive(sim.canRedo() ? 1 : 0);
}

void tGame::startPlan() {
    sim.start(level);
    plans.begin(levelSelector.currentLevel, level);
    showPlanButtons();
    clearHover(currentArrows);
}

void tGame::restorePlan() {
    if (!keepsPlans || !level) return;
    const tPlanStore::tRestore restored = plans.restore(sim);
    if (!restored.problem.empty()) planNotice = kNoticePlanUnusable;
    showPlanButtons();
    clearHover(currentArrows);
}

void tGame::clearPlan() {
    sim.start(level);
    plans.clearNotes();
    if (keepsPlans) plans.save();
    showPlanButtons();
    clearHover(currentArrows);
}

void tGame::notePlan(PlanAction::Kind kind, const tArrowRef& route, float time) {
    PlanAction action;
    action.kind = kind;
    if (route) {
        action.from = cityNumber(route->from);
        action.toward = cityNumber(route->toward);
        action.arrowType = route->arrowType;
    }
    plans.note(action, time, sim);
    if (keepsPlans) plans.save();
    showPlanButtons();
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
    if (!sim.createRoute(from, toward, arrowType)) return;
    // The plan names the route by its cities; the new route is the newest event.
    notePlan(PlanAction::CREATE, sim.events().back()->arrow, CurrentTime);
}

void tGame::closeArrow(const tArrowRef& arrow) {
    sim.closeRoute(arrow);
    notePlan(PlanAction::CLOSE, arrow, CurrentTime);
}

void tGame::removeArrow(const tArrowRef& arrow) {
    sim.removeRoute(arrow);
    notePlan(PlanAction::REMOVE, arrow, CurrentTime);
}

void tGame::openArrow(const tArrowRef& arrow) {
    // A plan's "open" acts on the route open at its time line; a closed route's ghost is not open
    // at the cursor, but it is at its own start time, where no other route on its cities is.
    const bool atCursor = std::find(currentArrows.begin(), currentArrows.end(), arrow) != currentArrows.end();
    const float when = atCursor ? CurrentTime : arrow->startTime;
    if (sim.reopenRoute(arrow)) notePlan(PlanAction::OPEN, arrow, when);
}

void tGame::undoEvent() {
    if (!sim.undo()) return;
    notePlan(PlanAction::UNDO, nullptr, CurrentTime);
    clearHover(currentArrows);
}

void tGame::redoEvent() {
    if (!sim.redo()) return;
    notePlan(PlanAction::REDO, nullptr, CurrentTime);
    clearHover(currentArrows);
}
