// The plan as the game edits it: every action through the workbench's door, then kept and said on
// the hint line with the way back (or why it was refused); submitting; the hint steps.
#include "game/tGame.h"

#include <algorithm>
#include <optional>
#include <utility>
#include "game/HintSteps.h"
#include "game/PlanningScreen.h"
#include "game/RouteWords.h"
#include "game/tLevelSelector.h"
#include "ui/MapView.h"
#include "ui/tTimebar.h"

namespace {

constexpr const char* kNoticePlanUnusable = N_("保存的方案无法使用，已另存一旁；本章从空白方案开始");
constexpr const char* kNoticePlanPrevious = N_("保存的方案无法使用，已另存一旁；换回了上次可用的方案");
constexpr const char* kNoticePlanWon = N_("保存的方案无法使用，已另存一旁；换回了通过审核的方案");
constexpr const char* kNoticeHistoryFull = N_("这一章的方案已有两千步，不能再加；撤销几步再改");
constexpr int kReviewHold = 40;  // frames shown at the present before the closing conversation

// What a step of the history did, for the note of its undo or redo.
tText stepWords(std::span<const tGameEventRef> step, const tCatalogue& words) {
    std::size_t edits = 0;
    for (const auto& e : step) edits += e->eventType == tEventType::CREATE ? 1 : 0;
    if (step.empty()) return {};
    const tGameEvent& last = *step.back();
    // TRANSLATORS: several edits taken back or put back at once.
    if (edits > 1) return words.tr("一组改动");
    const tText route = routeWithPeople(*last.arrow, words);
    // TRANSLATORS: what an undone or redone edit was; %s is a route ("夏族路线 甲→乙").
    switch (last.eventType) {
    case tEventType::CREATE: return fill(words.tr("画%s"), {route});
    case tEventType::CLOSE: return fill(words.tr("设定%s的起始时间"), {route});
    case tEventType::REMOVE: return fill(words.tr("删除%s"), {route});
    case tEventType::REOPEN: return fill(words.tr("重新打开%s"), {route});
    }
    return {};
}

// What a refused edit says on the hint line; empty where the screen never offers the edit (a plan
// file's mistakes, which the lab reports in its own words).
tText refusalNote(tRefusal refusal, const tCatalogue& words) {
    switch (refusal) {
    case tRefusal::HISTORY_FULL: return words.tr(kNoticeHistoryFull);
    case tRefusal::TYPE_NOT_OFFERED: return words.tr("这一章不能画这种路线");
    case tRefusal::ALREADY_OPEN: return words.tr("这条路线在这个时间已经开着");
    case tRefusal::NOTHING_TO_UNDO: return words.tr("没有可以撤销的");
    case tRefusal::NOTHING_TO_REDO: return words.tr("没有可以重做的");
    default: return {};
    }
}

// A hint route in the words of the hint line: its cities, when it is drawn, where it starts.
tText routeWords(const tLevel& level, const tHintRoute& route, const tCatalogue& words) {
    const tCityRef from = level.city(route.from), toward = level.city(route.toward);
    tText said = (from ? from->name : tText()) + u"→" + (toward ? toward->name : tText());
    // TRANSLATORS: follows a hint route's name; %s is a time in tenths of the time bar ("三格").
    if (route.startTime > 0.0f) said += fill(words.tr("，游标在%s时画"), {timeInTenths(route.startTime, words)});
    // TRANSLATORS: follows a hint route's name; %s is a time in tenths of the time bar ("三格").
    said += route.endTime < 1.0f ? fill(words.tr("，起始时间设在%s"), {timeInTenths(route.endTime, words)})
                                 : words.tr("，一直开到最远的过去");
    return said;
}

tText routeName(const tArrow& route) {
    return (route.from ? route.from->name : tText()) + u"→" + (route.toward ? route.toward->name : tText());
}

}  // namespace

tText routeWithPeople(const tArrow& route, const tCatalogue& words) {
    // TRANSLATORS: a route by the people it carries; %s is "from→toward".
    switch (route.arrowType) {
    case tRouteType::OUR: return fill(words.tr("夏族路线 %s"), {routeName(route)});
    case tRouteType::OTHER: return fill(words.tr("外族路线 %s"), {routeName(route)});
    case tRouteType::BOTH: break;
    }
    return fill(words.tr("两族路线 %s"), {routeName(route)});
}

tText tGame::undoPrompt() const {
    const tCatalogue& words = assets.words();
    switch (input.device()) {
    // TRANSLATORS: how to take back the last edit, as the note of an edit ends: by a pad, a finger,
    // and (%s) by the key bound to undo.
    case tPolledInput::tDevice::PAD: return words.tr("Ⓧ 撤销");
    case tPolledInput::tDevice::TOUCH: return words.tr("两指轻点撤销");
    default: return fill(words.tr("%s 撤销"), {keyWords(settings.keys.of(tAction::UNDO), words)});
    }
}

tText tGame::redoPrompt() const {
    const tCatalogue& words = assets.words();
    switch (input.device()) {
    // TRANSLATORS: how to put back what was undone: by a pad, a finger (the 重做 button), a key.
    case tPolledInput::tDevice::PAD: return words.tr("Ⓨ 重做");
    case tPolledInput::tDevice::TOUCH: return words.tr("点“重做”重做");
    default: return fill(words.tr("%s 重做"), {keyWords(settings.keys.of(tAction::REDO), words)});
    }
}

void tGame::refreshMap() {
    planning.showPlanButtons(sim, level != nullptr);
    refreshView();
}

void tGame::refreshView() {
    planning.refresh(sim);
    // Targets met or lost and famine edges crossed are heard.
    music.watch(level.get(), sim);
}

void tGame::startPlan() {
    bench.start(level);
    // A player's chapter has no number: its plans are kept by its fingerprint.
    if (!playerChapter.empty()) plans.beginPlayer(level);
    else plans.begin(levelSelector.currentLevel, level);
    music.rebase();
    refreshMap();
}

void tGame::restorePlan() {
    if (!keepsPlans || !level) return;
    const tPlanStore::tRestore restored = plans.restore(bench);
    music.rebase();
    switch (restored.outcome) {
    case tPlanStore::tRestore::PREVIOUS: planNotice = assets.words().tr(kNoticePlanPrevious); break;
    case tPlanStore::tRestore::WON: planNotice = assets.words().tr(kNoticePlanWon); break;
    case tPlanStore::tRestore::EMPTY: planNotice = assets.words().tr(kNoticePlanUnusable); break;
    default: break;
    }
    if (const std::optional<tPlanStore::tView>& view = plans.restoredView) {
        bench.apply(PlanAction{.kind = PlanAction::TIME, .time = view->time});
        const tRouteType people = view->people;
        const bool offered = people == tRouteType::BOTH    ? level->arrowBOTH
                             : people == tRouteType::OUR ? level->arrowOUR
                                                         : level->arrowOTHER;
        if (offered) planning.currentArrowType = people;
        planning.pinnedCity = level->city(view->pinned);
        // The cursor put back is where it was, not a crossing of the famines' edges to be heard.
        music.rebase();
    }
    plans.view = currentView();
    refreshMap();
}

tPlanStore::tView tGame::currentView() const {
    return {.time = sim.time(), .people = planning.currentArrowType, .pinned = level ? level->numberOf(planning.pinnedCity) : 0};
}

void tGame::noteView() {
    // A drag of the cursor is kept once let go, not on every frame of it.
    if (!keepsPlans || !writesFiles || !level || state != NORMAL) return;
    const tPlanStore::tView now = currentView();
    if (now == plans.view) return;
    plans.view = now;
    plans.save(sim);
}

void tGame::clearPlan() {
    bench.start(level);
    plans.forgetKept();
    music.rebase();
    if (keepsPlans && writesFiles) plans.save(sim);
    refreshMap();
}

void tGame::planChanged(const tText& said) {
    refreshMap();
    planning.say(said);
    planNotice.clear();  // the player has acted
    shareNoticeFrames = 0;  // the code copied is no longer this plan's
}

tEditResult tGame::edit(const PlanAction& action) {
    const tCatalogue& words = assets.words();
    if (action.kind == PlanAction::TIME) {
        const float before = sim.time();
        tEditResult result = bench.apply(action);
        if (sim.time() != before) refreshView();
        return result;
    }
    const std::size_t eventsBefore = sim.events().size();
    tEditResult result = bench.apply(action);
    // The kept plan must be one the game reads back: an edit that would make it longer than a plan
    // may be is taken back and refused, as a full history is (an undo is put back by a redo; a
    // group, judged when it ends, is taken back whole).
    std::optional<Plan> kept;
    if (result.done() && keepsPlans && writesFiles && !sim.grouped()) {
        kept = planOfHistory(sim);
        if (kept->actions.size() > kMostPlanActions) {
            if (action.kind == PlanAction::UNDO) bench.apply(PlanAction{.kind = PlanAction::REDO});
            else bench.takeBack();
            refreshMap();
            kept.reset();
            result = {tRefusal::HISTORY_FULL, "the plan would be longer than a plan may be", nullptr};
        }
    }
    if (!result.done()) {
        if (const tText note = refusalNote(result.refusal, words); !note.empty()) planning.say(note);
        return result;
    }
    if (action.kind != PlanAction::UNDO && action.kind != PlanAction::REDO) ++plans.record.edits;
    if (kept) plans.save(std::move(*kept));
    const tArrowRef& route = result.route;
    constexpr std::pair<PlanAction::Kind, tSound> kSounds[] = {
        {PlanAction::CREATE, tSound::DRAW}, {PlanAction::CLOSE, tSound::CLOSE}, {PlanAction::REMOVE, tSound::REMOVE},
        {PlanAction::OPEN, tSound::REOPEN},  {PlanAction::UNDO, tSound::UNDO},   {PlanAction::REDO, tSound::REDO}};
    for (const auto& [kind, sound] : kSounds)
        if (kind == action.kind) music.effect(sound);
    switch (action.kind) {
    case PlanAction::CREATE: {
        // The edit added the closes of the routes the new one replaced, then its create.
        const auto& events = sim.events();
        // TRANSLATORS: an edit's note; %s is a route with its people ("夏族路线 甲→乙").
        tText said = fill(words.tr("画了%s"), {routeWithPeople(*route, words)});
        // TRANSLATORS: follows "画了%s" when the route is drawn with the cursor in the past; %s is a
        // time in tenths of the time bar ("三格"), from where the route acts toward the past.
        if (sim.time() > 0.0f) said += fill(words.tr("，从%s起作用"), {timeInTenths(sim.time(), words)});
        // TRANSLATORS: follows "画了%s" for each route the new one replaced.
        for (std::size_t i = eventsBefore; i + 1 < events.size(); ++i)
            said += fill(words.tr("，取代了 %s"), {routeWithPeople(*events[i]->arrow, words)});
        planChanged(said + words.tr("；") + undoPrompt());
        break;
    }
    case PlanAction::CLOSE:
        // TRANSLATORS: the route with its people, then a time in tenths of the time bar ("三格").
        planChanged(sim.time() > 0.0f ? fill(words.tr("%1$s的起始时间设在%2$s；%3$s"),
                                             {routeWithPeople(*route, words), timeInTenths(sim.time(), words), undoPrompt()})
                                      : fill(words.tr("%1$s在“现在”关闭，不再起作用；%2$s"),
                                             {routeWithPeople(*route, words), undoPrompt()}));
        break;
    case PlanAction::REMOVE:
        planChanged(fill(words.tr("删除了%1$s；%2$s"), {routeWithPeople(*route, words), undoPrompt()}));
        break;
    case PlanAction::OPEN:
        planChanged(fill(words.tr("重新打开了%1$s；%2$s"), {routeWithPeople(*route, words), undoPrompt()}));
        break;
    case PlanAction::UNDO:
        // TRANSLATORS: %s is what the undone edit was ("画夏族路线 甲→乙").
        planChanged(fill(words.tr("撤销了：%1$s；%2$s"), {stepWords(sim.undoneSteps().back(), words), redoPrompt()}));
        break;
    case PlanAction::REDO:
        // TRANSLATORS: %s is what the redone edit was ("画夏族路线 甲→乙").
        planChanged(fill(words.tr("重做了：%1$s；%2$s"), {stepWords(sim.step(sim.undoDepth() - 1), words), undoPrompt()}));
        break;
    default: refreshMap(); break;
    }
    return result;
}

void tGame::submit() {
    ++plans.record.submits;
    // Only a history that meets every target now passes, whatever the button showed.
    if (!sim.targetsMet()) {
        music.effect(tSound::REVIEW_FAILED);
        planning.showPlanButtons(sim, level != nullptr);
        return;
    }
    music.effect(tSound::BUTTON);
    planning.buttonSubmit->setVisible(false);
    edit(PlanAction{.kind = PlanAction::TIME, .time = 1.0f});
    enterState(REVIEW);
    planning.delayTime = kReviewHold;
    planning.reviewRoutes = static_cast<int>(sim.routesThatAct());
    // Progress is kept at the moment of submission, whatever happens afterwards; a player's
    // chapter is no step of the game's own.
    if (playerChapter.empty()) levelSelector.advance();
    if (writesFiles && playerChapter.empty()) {
        levelSelector.saveProgress(folders);
        noteSave(tSaved::PROGRESS, levelSelector.progressWrite);
    }
    if (keepsPlans) {
        // The files are whole at the moment of submission too; the selection reads them back when
        // the chapter is left.
        plans.flush();
        keepWinningPlan();
        noteSave(tSaved::WON_PLAN, plans.saveWon(sim, par()));
    }
    if (levelSelector.lastChapterPassed && !settings.lastChapterPassed) {
        settings.lastChapterPassed = true;
        saveSettings();
    }
}

void tGame::askHint() {
    if (!level) return;
    music.effect(tSound::HINT);
    const int steps = hints::stepCount(*level);
    if (steps == 0) {
        planning.showHint(assets.words().tr("这一章没有提示"));
        return;
    }
    if (plans.hintsUsed < steps) {
        ++plans.hintsUsed;
        if (keepsPlans && writesFiles) plans.save(sim);
    }
    const int step = plans.hintsUsed;
    const tCatalogue& words = assets.words();
    tText text = hints::stepText(*level, step);
    if (text.empty()) {
        const std::size_t ghosts = hints::ghostsShown(*level, step);
        tText routes;
        // TRANSLATORS: between two hint routes in a list.
        for (std::size_t i = 0; i < ghosts; ++i)
            routes += (i ? words.tr("；") : tText()) + routeWords(*level, level->hintRoutes[i], words);
        // TRANSLATORS: %s is one hint route, or a list of them.
        text = fill(ghosts == 1 ? words.tr("地图上粉色的箭头是一条能用的路线：%s。")
                                : words.tr("地图上粉色的箭头是一套能通过审核的方案：%s。"),
                    {routes});
    }
    // TRANSLATORS: the hint step, of all the chapter's steps, then the hint itself.
    planning.showHint(fill(words.tr("提示 %1$d/%2$d：%3$s"), {numberText(step), numberText(steps), text}));
}
