// What the screen shows of the simulation (the submit, undo and redo buttons, the routes' hover
// marks, what the pointer rests on) and the plan kept for the chapter, saved on every edit; each
// edit says on the hint line what it did and how to take it back.
#include "game/tGame.h"

#include <algorithm>
#include "ui/MapView.h"
#include "ui/tTimebar.h"

namespace {

constexpr const char* kNoticePlanUnusable = N_("保存的方案无法使用，已另存一旁；本章从空白方案开始");
constexpr const char* kNoticePlanPrevious = N_("保存的方案无法使用，已另存一旁；换回了上次可用的方案");
constexpr const char* kNoticePlanWon = N_("保存的方案无法使用，已另存一旁；换回了通过审核的方案");
constexpr const char* kNoticeHistoryFull = N_("这一章的方案已有两千步，不能再加；撤销几步再改");

tText routeName(const tArrow& route) {
    return (route.from ? route.from->name : tText()) + u"→" + (route.toward ? route.toward->name : tText());
}

bool contains(const tList<const tArrow>& routes, const tArrowRef& route) {
    return route && std::find(routes.begin(), routes.end(), route) != routes.end();
}

}  // namespace

void tGame::refreshMap() {
    planning.refresh(sim);
    music.watch(level.get(), sim);
}

void tGame::startPlan() {
    sim.start(level);
    plans.begin(levelSelector.currentLevel, level);
    music.rebase();
    planning.showPlanButtons(sim, level != nullptr);
    refreshMap();
}

void tGame::restorePlan() {
    if (!keepsPlans || !level) return;
    const tPlanStore::tRestore restored = plans.restore(sim);
    music.rebase();
    switch (restored.outcome) {
    case tPlanStore::tRestore::PREVIOUS: planNotice = assets.words().tr(kNoticePlanPrevious); break;
    case tPlanStore::tRestore::WON: planNotice = assets.words().tr(kNoticePlanWon); break;
    case tPlanStore::tRestore::EMPTY: planNotice = assets.words().tr(kNoticePlanUnusable); break;
    default: break;
    }
    planning.showPlanButtons(sim, level != nullptr);
    refreshMap();
}

void tGame::clearPlan() {
    sim.start(level);
    plans.forgetKept();
    music.rebase();
    if (keepsPlans) plans.save(sim);
    planning.showPlanButtons(sim, level != nullptr);
    refreshMap();
}

void tGame::planChanged(const tText& said) {
    if (keepsPlans) plans.save(sim);
    planning.showPlanButtons(sim, level != nullptr);
    refreshMap();
    planning.say(said);
    planNotice.clear();  // the player has acted
}

void tGame::setTime(float t) {
    if (sim.setTime(t)) refreshMap();
}

bool tGame::historyFull() {
    // Every edit is kept, so that the plan can be played back as it was made: up to a length that
    // still plays back at once on entering the chapter.
    if (sim.undoDepth() < kMostPlanSteps) return false;
    planning.say(assets.words().tr(kNoticeHistoryFull));
    return true;
}

void tGame::createArrow(const tCityRef& from, const tCityRef& toward, tRouteType arrowType) {
    if (historyFull() || !sim.createRoute(from, toward, arrowType)) return;
    music.effect(tSound::DRAW);
    // The step holds the closes of the routes the new one replaced, then its create.
    const auto step = sim.step(sim.undoDepth() - 1);
    const tCatalogue& words = assets.words();
    // TRANSLATORS: an edit's note; the route is named "from→toward".
    tText said = fill(words.tr("画了路线 %s"), {routeName(*step.back()->arrow)});
    // TRANSLATORS: follows "画了路线 %s" for each route the new one replaced.
    for (std::size_t i = 0; i + 1 < step.size(); ++i) said += fill(words.tr("，取代了 %s"), {routeName(*step[i]->arrow)});
    planChanged(said + words.tr("；Ctrl+Z 撤销"));
}

void tGame::closeArrow(const tArrowRef& arrow) {
    if (!contains(currentArrows, arrow) || historyFull()) return;  // only a route on the map at the cursor
    sim.closeRoute(arrow);
    music.effect(tSound::CLOSE);
    const tCatalogue& words = assets.words();
    // TRANSLATORS: the route, then a time in tenths of the time bar ("三成").
    planChanged(CurrentTime > 0.0f ? fill(words.tr("路线 %1$s 的起始时间设在%2$s；Ctrl+Z 撤销"),
                                          {routeName(*arrow), timeInTenths(CurrentTime, words)})
                                   : fill(words.tr("路线 %s 在“现在”关闭，不再起作用；Ctrl+Z 撤销"), {routeName(*arrow)}));
}

void tGame::removeArrow(const tArrowRef& arrow) {
    if (!contains(currentArrows, arrow) || historyFull()) return;
    sim.removeRoute(arrow);
    music.effect(tSound::REMOVE);
    planChanged(fill(assets.words().tr("删除了路线 %s；Ctrl+Z 撤销"), {routeName(*arrow)}));
}

void tGame::openArrow(const tArrowRef& arrow) {
    // A route on the map: open at the cursor, or a closed route's ghost.
    if (!contains(allArrows, arrow) || historyFull() || !sim.reopenRoute(arrow)) return;
    music.effect(tSound::REOPEN);
    planChanged(fill(assets.words().tr("重新打开了路线 %s；Ctrl+Z 撤销"), {routeName(*arrow)}));
}

void tGame::undoEvent() {
    if (!sim.undo()) return;
    music.effect(tSound::UNDO);
    planChanged(assets.words().tr("撤销了一步；Ctrl+Y 重做"));
}

void tGame::redoEvent() {
    if (!sim.redo()) return;
    music.effect(tSound::REDO);
    planChanged(assets.words().tr("重做了一步；Ctrl+Z 撤销"));
}
