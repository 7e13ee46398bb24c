// The planning screen's input: what a press, a drag and a release ask for in each planning state.
#include "game/PlanningScreen.h"

#include "game/RouteWords.h"
#include "game/tGame.h"
#include "game/tLevelSelector.h"
#include "ui/Layout.h"
#include "ui/MapView.h"

namespace {

constexpr const char* kHintFarPast =
    N_("时间在最远的过去：这里开始的路线不起作用。松开后把游标往“现在”拖，再画路线");
constexpr const char* kHintDragArrowNow =
    N_("时间在“现在”：在路线内松开会让它不起作用；在路线外松开删除它；右键取消");
constexpr float kReviewStep = 0.002f;  // about 500 frames from the far past to the present
constexpr float kShortReviewStep = 1.0f / 60.0f;  // with less motion: a second
constexpr int kStepReadoutFrames = 90;  // a second and a half

// The first ghost (closed route drawn faintly) under the point, or none.
tArrowRef ghostAt(const tPlanningScreen& screen, const Simulation& sim, int px, int py) {
    for (const auto& ghost : ghostRoutes(sim))
        if (screen.map.routeAt(*ghost, px, py)) return ghost;
    return nullptr;
}

// How many people a route brings back for each tenth of the time bar, read toward the past: the
// people's migration speed over the route's squared length, for the 20 slices of a tenth, at most
// what its source holds.
tText routeAmounts(const tLevel& level, const tArrow& route, const tCatalogue& words) {
    auto amount = [&](const tProfileRef& profile) {
        const double perSlice = profile && route.distance > 0.0f ? profile->migration / double(route.distance) : 0.0;
        return formatNumber(static_cast<float>(perSlice * (kSliceCount - 1) / 10.0));
    };
    const tText from = route.from ? route.from->name : tText(), toward = route.toward ? route.toward->name : tText();
    tText people;
    // TRANSLATORS: how many of the Summerfolk a route brings back for each tenth of the time bar.
    if (carriesOur(route.arrowType)) people += fill(words.tr(" 夏族 %s 人"), {amount(level.ourProfile)});
    // TRANSLATORS: the same for the Outfolk; "both" when it follows the Summerfolk's amount.
    if (carriesOther(route.arrowType))
        people += fill(carriesOur(route.arrowType) ? words.trc("both", " 外族 %s 人") : words.tr(" 外族 %s 人"),
                       {amount(level.otherProfile)});
    // TRANSLATORS: the route's cities (from, toward), the people it brings back, and again the city it
    // draws from, whose people are the limit.
    return fill(words.tr("%1$s→%2$s：往过去看，时间条每一格约带回%3$s（以%2$s现有的为限）"), {from, toward, people});
}

// A lane of the plan strip in words: its route, and when it is open ("现在至三格、五格至过去"), or
// that it never is.
tText laneWords(const tPlanStrip::tLane& lane, const tCatalogue& words) {
    const tText route = routeWithPeople(*lane.route, words);
    // TRANSLATORS: a route of the plan that is open at no time (closed where it was drawn).
    if (lane.open.empty()) return fill(words.tr("%s：从不起作用"), {route});
    tText stretches;
    for (const auto& [from, to] : lane.open) {
        // TRANSLATORS: between two stretches of time in a list of them.
        if (!stretches.empty()) stretches += words.tr("、");
        // TRANSLATORS: a stretch of the time line, between two times in tenths ("现在", "三格").
        stretches += fill(words.tr("%1$s至%2$s"), {timeInTenths(from, words), timeInTenths(to, words)});
    }
    // TRANSLATORS: a route of the plan (%1$s) and the stretches of the time line where it is open.
    return fill(words.tr("%1$s：开着 %2$s；点一下跳到它的下一个时间"), {route, stretches});
}

// An edit of a route the screen points at, named by its number in the workbench.
PlanAction routeAction(const tGame& game, PlanAction::Kind kind, const tArrowRef& route) {
    return PlanAction{.kind = kind, .route = game.bench.numberOf(route)};
}

}  // namespace

namespace {

// The planning screen's hint line: a set-aside plan's notice until the player acts, else for a
// while what the last edit did.
void showPlanningNotes(tPlanningScreen& screen, const tPolledInput& input, const tGame& game, tRequests& out) {
    if (!game.planNotice.empty()) {
        const bool acted = input.held(MOUSE_LEFT) || input.anyPending();
        if (!acted) {
            out.hintLine(game.planNotice);
            return;
        }
    }
    if (screen.editNoteFrames > 0) {
        --screen.editNoteFrames;
        out.hintLine(screen.editNote);
    }
}

// A press on one of the buttons under the map.
void pressButton(tPlanningScreen& screen, tPolledInput& input, const tGame& game, tRequests& out) {
    const tButtonRef button = screen.selectedButton;
    input.flushMouse();  // one press acts once
    if (!button || !button->visible || !button->active) return;
    const bool people = button == screen.buttonArrowBoth || button == screen.buttonArrowOur ||
                        button == screen.buttonArrowOther;
    if (people) game.music.effect(tSound::PEOPLE);
    else if (button == screen.buttonSys) game.music.effect(tSound::BUTTON);
    if (button == screen.buttonSubmit) out.ask(tRequest::tKind::SUBMIT);
    else if (button == screen.buttonArrowBoth) screen.currentArrowType = tRouteType::BOTH;
    else if (button == screen.buttonArrowOur) screen.currentArrowType = tRouteType::OUR;
    else if (button == screen.buttonArrowOther) screen.currentArrowType = tRouteType::OTHER;
    else if (button == screen.buttonSys) out.brief(true);
    else if (button == screen.buttonUndo) out.edit(PlanAction{.kind = PlanAction::UNDO});
    else if (button == screen.buttonRedo) out.edit(PlanAction{.kind = PlanAction::REDO});
}

void updateNormal(tPlanningScreen& screen, tPolledInput& input, const tGame& game, tRequests& out) {
    showPlanningNotes(screen, input, game, out);
    if (screen.hintNoteFrames > 0) --screen.hintNoteFrames;
    const tKeyBindings& keys = game.settings.keys;
    if (actionHit(input, keys, tAction::HINT)) out.ask(tRequest::tKind::ASK_HINT);
    const int px = input.x(), py = input.y();
    // The pointer moved: the keyboard's focus gives way to it.
    if (px != screen.keyPointerX || py != screen.keyPointerY) {
        screen.keyFocus.reset();
        screen.keyStart = nullptr;
        screen.keyPointerX = px, screen.keyPointerY = py;
    }
    // Ctrl+V pastes a plan code as the plan, Ctrl+C copies the plan's; taken before the route keys
    // C and V, which count a press with any modifier.
    if (game.sharesPlans()) {
        if (input.keyHit(KEY_V | KEY_CTRL)) out.paste(input.takePasted());
        if (input.keyHit(KEY_C | KEY_CTRL)) out.ask(tRequest::tKind::COPY_CODE);
    }
    screen.updateKeys(input, game, out);
    const int wheel = input.wheel();  // taken once: a notch acts once
    // The wheel over the strip scrolls its lanes while there are more than it shows.
    if (game.planStripActs() && wheel != 0 && screen.strip.isIn(px, py) && screen.strip.scrolls()) {
        screen.strip.scroll(wheel);
        screen.lastMouseValid = false;  // another lane may lie under the pointer now
        return;
    }
    // The opening conversation read again: the wheel turned back, as in the conversation, or the control.
    if (screen.readAgain.update(input) || wheel > 0) {
        out.open(tGame::REREAD);
        return;
    }
    if (actionHit(input, keys, tAction::SKIP)) {
        out.brief(true);
        return;
    }
    // Ctrl+Z undoes; Ctrl+Y and Ctrl+Shift+Z redo (or the keys bound to them).
    if (actionHit(input, keys, tAction::UNDO)) out.edit(PlanAction{.kind = PlanAction::UNDO});
    if (actionHit(input, keys, tAction::REDO)) out.edit(PlanAction{.kind = PlanAction::REDO});
    // [ and ] step the cursor by a hundredth of the bar toward the present and the past; with Shift
    // by a tenth.
    if (game.snapsCursor()) {
        const int past = keys.of(tAction::STEP_PAST), present = keys.of(tAction::STEP_PRESENT);
        // A gamepad's shoulder buttons step a tenth too.
        const int tenths = input.keyHit(past | KEY_SHIFT) - input.keyHit(present | KEY_SHIFT) +
                           input.keyHit(KEY_PAD_RIGHT_SHOULDER) - input.keyHit(KEY_PAD_LEFT_SHOULDER);
        const int hundredths = input.keyHit(past) - input.keyHit(present);
        float t = game.sim.time();
        for (int k = 0; k < (tenths < 0 ? -tenths : tenths); ++k) t = steppedTime(t, tenths < 0 ? -10 : 10);
        for (int k = 0; k < (hundredths < 0 ? -hundredths : hundredths); ++k) t = steppedTime(t, hundredths < 0 ? -1 : 1);
        if (t != game.sim.time()) {
            out.time(t);
            screen.stepReadoutFrames = kStepReadoutFrames;
        } else if (screen.stepReadoutFrames > 0) {
            --screen.stepReadoutFrames;
        }
    }
    screen.trackPointer(px, py, game.level.get(), game.sim.openRoutes(), true);
    // A route the pointer rests on says how many people it moves, so amounts can be planned; a
    // lane of the strip says when its route is open.
    if (screen.selectedArrow && !out.hinted() && game.hint.Text.empty() && game.level)
        out.hintLine(routeAmounts(*game.level, *screen.selectedArrow, game.assets.words()));
    const tPlanStrip::tLane* lane = screen.strip.laneOf(screen.stripRoute);
    if (lane && !out.hinted() && game.hint.Text.empty()) out.hintLine(laneWords(*lane, game.assets.words()));
    if (input.held(MOUSE_LEFT)) {
        screen.startCity = screen.selectedCity;
        if (screen.startCity) {
            out.go(tGame::DRAGGING);
            // Routes act between the present and the cursor: from the far past there is nothing to act on.
            if (game.sim.time() >= 1.0f) out.hintLine(game.assets.words().tr(kHintFarPast));
        } else if (screen.selectedArrow) {
            out.go(tGame::DRAGARROW);
            // A route closed at the present is never open: say so before it is let go.
            if (game.sim.time() <= 0.0f) out.hintLine(game.assets.words().tr(kHintDragArrowNow));
        } else if (screen.timebar.isIn(px, py)) {
            out.go(tGame::DRAGTIMEBAR);
        } else if (lane && game.planStripActs()) {
            // A lane, or a faint route on the map, walks the cursor through its route's own times,
            // into the past and round again.
            out.time(tPlanStrip::nextEvent(*lane, game.sim.time()));
            screen.stepReadoutFrames = kStepReadoutFrames;
            input.flushMouse();
        } else if (screen.selectedButton) {
            pressButton(screen, input, game, out);
        } else {
            // A press on empty space is used up: moving onto a city while holding does not drag.
            // On the map it also lets go of the pinned city.
            const layout::tRect& map = layout::kMap;
            if (px > map.x && px < map.x + map.w && py < map.y + map.h) {
                screen.pinnedCity = nullptr;
                screen.tapStart = nullptr;
            }
            input.flushMouse();
        }
    } else if (input.hit(MOUSE_RIGHT)) {
        // The route under the pointer, else a closed route's ghost there: either opens again. A
        // route and its reverse's ghost side by side: the nearer one.
        tArrowRef route = screen.selectedArrow;
        if (!screen.selectedCity) {
            const tArrowRef ghost = ghostAt(screen, game.sim, px, py);
            if (ghost && (!route || screen.map.distanceTo(*ghost, px, py) < screen.map.distanceTo(*route, px, py)))
                route = ghost;
        }
        if (route) out.edit(routeAction(game, PlanAction::OPEN, route));
    }
}

void updateDragging(tPlanningScreen& screen, tPolledInput& input, const tGame& game, tRequests& out) {
    if (input.held(MOUSE_RIGHT) || actionHit(input, game.settings.keys, tAction::SKIP)) {
        out.go(tGame::NORMAL);
        return;
    }
    screen.trackPointer(input.x(), input.y(), game.level.get(), game.sim.openRoutes(), false);
    if (input.held(MOUSE_LEFT)) return;
    if (screen.startCity && screen.selectedCity && screen.startCity != screen.selectedCity) {
        out.edit(PlanAction{.kind = PlanAction::CREATE,
                            .from = game.level->numberOf(screen.startCity),
                            .toward = game.level->numberOf(screen.selectedCity),
                            .arrowType = screen.currentArrowType});
    } else if (screen.startCity && screen.selectedCity == screen.startCity) {
        // Let go on the city it began at: no route can come of that, so it is a click, which pins.
        // A finger's tap chooses the route's first city instead; a tap on another draws the route,
        // and a second tap on the same one pins it.
        if (!(input.touch() && game.touchPlays())) {
            screen.togglePin(screen.startCity);
        } else if (!screen.tapStart) {
            screen.tapStart = screen.startCity;
        } else if (screen.tapStart == screen.startCity) {
            screen.togglePin(screen.startCity);
            screen.tapStart = nullptr;
        } else {
            out.edit(PlanAction{.kind = PlanAction::CREATE,
                                .from = game.level->numberOf(screen.tapStart),
                                .toward = game.level->numberOf(screen.startCity),
                                .arrowType = screen.currentArrowType});
            screen.tapStart = nullptr;
        }
    }
    out.go(tGame::NORMAL);
}

void updateDragArrow(tPlanningScreen& screen, tPolledInput& input, const tGame& game, tRequests& out) {
    if (input.held(MOUSE_RIGHT) || actionHit(input, game.settings.keys, tAction::SKIP)) {
        out.go(tGame::NORMAL);
        return;
    }
    if (input.held(MOUSE_LEFT)) return;
    if (const tArrowRef arrow = screen.selectedArrow) {
        // Let go on the route: it closes there; let go off it: it is removed. A press and release
        // that never moves closes it too, and the hint line says so, with the way back.
        const bool on = screen.map.routeAt(*arrow, input.x(), input.y());
        out.edit(routeAction(game, on ? PlanAction::CLOSE : PlanAction::REMOVE, arrow));
    }
    screen.selectedArrow = nullptr;
    out.go(tGame::NORMAL);
}

void updateDragTimebar(tPlanningScreen& screen, tPolledInput& input, const tGame& game, tRequests& out) {
    // The cursor snaps to the bar's ends, the famines' edges and the plan's own times; Shift drags free.
    if (game.snapsCursor() && !input.shiftHeld() && game.level)
        out.time(screen.timebar.snappedOffset(input.x(), timeEdges(game.level->famines, game.sim)));
    else
        out.time(screen.timebar.getOffset(input.x()));
    if (!input.held(MOUSE_LEFT)) out.go(tGame::NORMAL);
}

void updateReview(tPlanningScreen& screen, tPolledInput& input, const tGame& game, tRequests& out) {
    if (game.levelSelector.progressUnsaved) out.hintLine(game.levelSelector.progressUnsavedLine(game.assets.words()));
    // The code is offered all through the review; its press is not a skip.
    if (game.sharesPlans() && (screen.copyReviewCode.update(input) || input.keyHit(KEY_C | KEY_CTRL)))
        out.ask(tRequest::tKind::COPY_CODE);
    if (game.sharesPlans() && screen.reviewPicture.update(input)) out.ask(tRequest::tKind::PICTURE);
    if (game.sim.time() == 0.0f) {
        if (screen.delayTime <= 0) out.ask(tRequest::tKind::REVIEW_DONE);
        --screen.delayTime;
        return;
    }
    const tKeyBindings& keys = game.settings.keys;
    bool skipped = false;
    if (game.reviewSkips())
        skipped = screen.skipReview.update(input) || input.hit(MOUSE_LEFT) || actionHit(input, keys, tAction::SKIP) ||
                  actionHit(input, keys, tAction::CONTINUE);
    else
        skipped = input.keyHit(KEY_ESCAPE);
    if (skipped) out.time(0.0f);
    else out.time(game.sim.time() - (game.settings.reduceMotion ? kShortReviewStep : kReviewStep));
}

}  // namespace

void tPlanningScreen::update(tPolledInput& input, const tGame& game, tRequests& out) {
    switch (game.state) {
    case tGame::NORMAL: return updateNormal(*this, input, game, out);
    case tGame::DRAGGING: return updateDragging(*this, input, game, out);
    case tGame::DRAGARROW: return updateDragArrow(*this, input, game, out);
    case tGame::DRAGTIMEBAR: return updateDragTimebar(*this, input, game, out);
    case tGame::REVIEW: return updateReview(*this, input, game, out);
    default: return;
    }
}
