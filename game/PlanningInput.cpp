// The planning screen's input: what a press, a drag and a release do in each planning state.
#include "game/PlanningInput.h"

#include "game/tGame.h"
#include "ui/Layout.h"
#include "ui/MapView.h"

namespace {

constexpr const char* kHintFarPast =
    N_("时间在最远的过去：这里开始的路线不起作用。松开后把时间条往“现在”拖，再画路线");
constexpr const char* kHintDragArrowNow =
    N_("时间在“现在”：在路线内松开会让它不起作用；在路线外松开删除它；右键取消");
constexpr float kReviewStep = 0.002f;  // about 500 frames from the far past to the present

// The first ghost (closed route drawn faintly) under the point, or none.
tArrowRef ghostAt(const tGame& game, int px, int py) {
    for (const auto& ghost : ghostRoutes(game.sim))
        if (game.planning.map.routeAt(*ghost, px, py)) return ghost;
    return nullptr;
}

// The planning screen's hint line: a set-aside plan's notice until the player acts, else for a
// while what the last edit did.
void showPlanningNotes(tGame& game) {
    if (!game.planNotice.empty()) {
        const bool acted = game.input.held(MOUSE_LEFT) || game.input.anyPending();
        if (!acted) {
            game.hint.setText(game.planNotice);
            return;
        }
        game.planNotice.clear();
    }
    if (game.planning.editNoteFrames > 0) {
        --game.planning.editNoteFrames;
        game.hint.setText(game.planning.editNote);
    }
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
    return fill(words.tr("%1$s→%2$s：往过去看，时间条每一成约带回%3$s（以%2$s现有的为限）"), {from, toward, people});
}

}  // namespace

void updateNormal(tGame& game) {
    showPlanningNotes(game);
    if (game.planning.hintNoteFrames > 0) --game.planning.hintNoteFrames;
    if (game.input.keyHit(KEY_H)) game.askHint();
    if (game.input.keyHit(KEY_ESCAPE)) {
        game.input.flushKeys();
        game.showBrief(1);
        return;
    }
    // Ctrl+Z undoes; Ctrl+Y and Ctrl+Shift+Z redo.
    if (game.input.keyHit(KEY_Z | KEY_CTRL)) game.undoEvent();
    if (game.input.keyHit(KEY_Y | KEY_CTRL) + game.input.keyHit(KEY_Z | KEY_CTRL | KEY_SHIFT)) game.redoEvent();
    const int px = game.input.x(), py = game.input.y();
    game.checkMouse(px, py);
    // A route the pointer rests on says how many people it moves, so amounts can be planned.
    if (game.planning.selectedArrow && game.hint.Text.empty() && game.level)
        game.hint.setText(routeAmounts(*game.level, *game.planning.selectedArrow, game.assets.words()));
    if (game.input.held(MOUSE_LEFT)) {
        game.planning.startCity = game.planning.selectedCity;
        if (game.planning.startCity) {
            game.changeState(tGame::DRAGGING);
            // Routes act between the present and the cursor: from the far past there is nothing to act on.
            if (game.CurrentTime >= 1.0f) game.hint.setText(game.assets.words().tr(kHintFarPast));
        } else if (game.planning.selectedArrow) {
            game.changeState(tGame::DRAGARROW);
            // A route closed at the present is never open: say so before it is let go.
            if (game.CurrentTime <= 0.0f) game.hint.setText(game.assets.words().tr(kHintDragArrowNow));
        } else if (game.planning.timebar.isIn(px, py)) {
            game.changeState(tGame::DRAGTIMEBAR);
        } else if (game.planning.selectedButton) {
            game.checkButtons();
        } else {
            // A press on empty space is used up: moving onto a city while holding does not drag.
            // On the map it also lets go of the pinned city.
            const layout::tRect& map = layout::kMap;
            if (px > map.x && px < map.x + map.w && py < map.y + map.h) game.planning.pinnedCity = nullptr;
            game.input.flushMouse();
        }
    } else if (game.input.hit(MOUSE_RIGHT)) {
        // The route under the pointer, else a closed route's ghost there: either opens again. A
        // route and its reverse's ghost side by side: the nearer one.
        tArrowRef route = game.planning.selectedArrow;
        if (!game.planning.selectedCity) {
            const tArrowRef ghost = ghostAt(game, px, py);
            if (ghost && (!route || game.planning.map.distanceTo(*ghost, px, py) < game.planning.map.distanceTo(*route, px, py)))
                route = ghost;
        }
        if (route) game.openArrow(route);
    }
}

void updateDragging(tGame& game) {
    if (game.input.held(MOUSE_RIGHT) || game.input.keyHit(KEY_ESCAPE)) {
        game.resumeNormal();
        return;
    }
    game.checkMouse(game.input.x(), game.input.y());
    if (game.input.held(MOUSE_LEFT)) return;
    if (game.planning.startCity && game.planning.selectedCity && game.planning.startCity != game.planning.selectedCity) {
        game.createArrow(game.planning.startCity, game.planning.selectedCity, game.planning.currentArrowType);
    } else if (game.planning.startCity && game.planning.selectedCity == game.planning.startCity) {
        // Let go on the city it began at: no route can come of that, so it is a click, which pins.
        game.planning.togglePin(game.planning.startCity);
    }
    game.resumeNormal();
}

void updateDragArrow(tGame& game) {
    if (game.input.held(MOUSE_RIGHT) || game.input.keyHit(KEY_ESCAPE)) {
        game.resumeNormal();
        return;
    }
    if (game.input.held(MOUSE_LEFT)) return;
    if (const tArrowRef arrow = game.planning.selectedArrow) {
        // Let go on the route: it closes there; let go off it: it is removed. A press and release
        // that never moves closes it too, and the hint line says so, with the way back.
        if (game.planning.map.routeAt(*arrow, game.input.x(), game.input.y())) game.closeArrow(arrow);
        else game.removeArrow(arrow);
    }
    game.planning.selectedArrow = nullptr;
    game.resumeNormal();
}

void updateDragTimebar(tGame& game) {
    game.setTime(game.planning.timebar.getOffset(game.input.x()));
    if (!game.input.held(MOUSE_LEFT)) game.resumeNormal();
}

void updateReview(tGame& game) {
    if (game.levelSelector.progressUnsaved) game.hint.setText(game.assets.words().tr(kNoticeProgressUnsaved));
    if (game.CurrentTime == 0.0f) {
        if (game.planning.delayTime <= 0) {
            game.input.flushKeys();
            game.input.flushMouse();
            game.music.effect(tSound::REVIEW_PASSED);
            game.changeState(tGame::OUTRO);
            game.feedDialog();
        }
        --game.planning.delayTime;
        return;
    }
    if (game.input.keyHit(KEY_ESCAPE)) game.setTime(0.0f);
    else game.setTime(game.CurrentTime - kReviewStep);
}
