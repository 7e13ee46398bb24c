// The game's states in one table, with the input handling of each.
#include "game/GameStates.h"

#include <algorithm>
#include "game/GameView.h"
#include "game/tGame.h"
#include "ui/MapView.h"

namespace {

constexpr const char16_t* kHintConversation = u"点击鼠标继续; Tab键或滚轮回看; esc键跳过";
constexpr const char16_t* kHintRereading = u"回看中：点击或滚轮向后; Tab键再往前; esc键跳过";
constexpr const char16_t* kHintFarPast =
    u"时间在最远的过去：这里开始的路线不起作用。松开后把时间条往“现在”拖，再画路线";
constexpr const char16_t* kHintDragging = u"拖动到另一个城市创建路线; 右键取消";
constexpr const char16_t* kHintDragArrow = u"在路线内松开鼠标设置起始时间；在路线外松开删除该路线；右键取消";
constexpr const char16_t* kHintDragArrowNow =
    u"时间在“现在”：在路线内松开会让它不起作用；在路线外松开删除它；右键取消";
constexpr const char16_t* kHintTimebar = u"选择时间点";
constexpr const char16_t* kHintReview = u"稍候，正在审核论文…………（esc键跳过）";
constexpr const char16_t* kHintLoadIssues = u"本章数据有误，已尽量修复；详情见标准输出";

constexpr float kReviewStep = 0.002f;  // about 500 frames from the far past to the present

void updateTitle(tGame& game) {
    tTitle::tPressed pressed = game.title.update(game.input);
    if (pressed == tTitle::tPressed::NONE && game.input.keyHit(KEY_ENTER)) pressed = tTitle::tPressed::BEGIN;
    // Keys the title leaves (Escape pressed on it or at the end of the splash) must not act in the
    // selection, where Escape goes back.
    if (pressed != tTitle::tPressed::NONE) game.input.flushKeys();
    switch (pressed) {
    case tTitle::tPressed::BEGIN: game.changeState(tGame::SELECTLEVEL); break;
    case tTitle::tPressed::END: game.changeState(tGame::TERMINATE); break;
    case tTitle::tPressed::NONE: break;
    }
}

void updateSelection(tGame& game) {
    tLevelSelector& selection = game.levelSelector;
    tLevelSelector::tPressed pressed = selection.update(game.input);
    // The keyboard's way through: Enter plays the chosen chapter, Escape goes back to the title.
    if (pressed == tLevelSelector::tPressed::NONE) {
        if (game.input.keyHit(KEY_ENTER))
            pressed = tLevelSelector::tPressed::START;
        else if (game.input.keyHit(KEY_ESCAPE))
            pressed = tLevelSelector::tPressed::EXIT;
    }
    if (const tText line = selection.hintLine(); !line.empty()) game.hint.setText(line);
    switch (pressed) {
    case tLevelSelector::tPressed::START: game.openChosenChapter(); break;
    case tLevelSelector::tPressed::EPILOGUE: game.startEpilogue(); break;
    case tLevelSelector::tPressed::EXIT: game.changeState(tGame::TITLEMENU); break;
    case tLevelSelector::tPressed::NONE: break;
    }
}

void updateEpilogue(tGame& game) { game.updateEpilogue(); }

// Shows line `index` of the running conversation whole in its speaker's box.
void showLineWhole(tGame& game, const tDialog& dialog, int index) {
    const tDialogWordRef& word = dialog.words[static_cast<std::size_t>(index)];
    tDialogBox& speaker = word->person == 1 ? game.dialogVesk : game.dialogMoru;
    tDialogBox& listener = word->person == 1 ? game.dialogMoru : game.dialogVesk;
    speaker.setText(word->word);
    speaker.revealAll();
    listener.setText(u"");
}

// Conversations: Escape skips; a press while a line types shows all of it, a press on a whole line
// moves on, so no line passes unread; Tab or the wheel steps back through the lines already shown.
void updateConversation(tGame& game) {
    const bool intro = game.state == tGame::INTRO;
    // After the last chapter's closing conversation comes the ending.
    const bool last = game.level && game.level->id == game.levelSelector.totalLevel;
    auto leave = [&] {
        game.rereadBack = 0;
        if (intro) {
            game.restorePlan();
            game.showBrief(0);
        } else {
            last ? game.startEpilogue() : game.exitLevel();
        }
    };
    if (game.input.keyHit(KEY_ESCAPE)) {
        game.dialogVesk.setText(u"");
        game.dialogMoru.setText(u"");
        leave();
        return;
    }
    // A win that could not be saved is said while the closing conversation runs.
    if (!intro && game.levelSelector.progressUnsaved) game.hint.setText(kNoticeProgressUnsaved);
    const bool pressed = game.input.hit(MOUSE_LEFT) + game.input.hit(MOUSE_RIGHT) + game.input.keyHit(KEY_SPACE) +
                             game.input.keyHit(KEY_ENTER) > 0;
    const int wheel = game.input.wheel();
    const int back = game.input.keyHit(KEY_TAB) + (wheel > 0 ? wheel : 0);
    const tDialogRef dialog = game.level ? (intro ? game.level->intro : game.level->outro) : nullptr;
    // The line on show is the last one handed out; the ones before it can be read again.
    const int current = dialog ? std::min(dialog->currentWord, static_cast<int>(dialog->words.size())) - 1 : -1;
    const bool showing = current >= 0 && !(game.dialogVesk.Text.empty() && game.dialogMoru.Text.empty());
    if (showing && (back > 0 || game.rereadBack > 0)) {
        const int forward = (pressed ? 1 : 0) + (wheel < 0 ? -wheel : 0);
        const int wanted = std::clamp(game.rereadBack + back - forward, 0, current);
        if (wanted != game.rereadBack || back > 0) {
            game.rereadBack = wanted;
            showLineWhole(game, *dialog, current - wanted);
        }
        if (game.rereadBack > 0) game.hint.setText(kHintRereading);
        return;
    }
    if (game.dialogVesk.isIdle() && game.dialogMoru.isIdle()) {
        if (pressed && game.feedDialog() == 0) leave();
        return;
    }
    if (pressed) {
        game.dialogVesk.revealAll();
        game.dialogMoru.revealAll();
    } else {
        game.dialogVesk.update();
        game.dialogMoru.update();
    }
    game.input.flushMouse();
    game.input.flushKeys();
}

void updateBriefPanel(tGame& game) {
    switch (game.brief.update(game.input, game.sim.canUndo() || game.sim.canRedo())) {
    case tBrief::tPressed::RETRY:
        game.clearPlan();
        game.reset();
        break;
    case tBrief::tPressed::CONTINUE: game.resumeNormal(); break;
    case tBrief::tPressed::EXIT: game.exitLevel(); break;
    case tBrief::tPressed::NONE:
        if (const char16_t* line = game.brief.hintLine()) game.hint.setText(line);
        break;
    }
    if (game.state != tGame::BRIEFPANEL) {
        game.levelLoadIssues = false;  // a kept plan's notice stays on the planning screen's hint line
    } else if (game.levelLoadIssues) {
        game.hint.setText(kHintLoadIssues);
    } else if (!game.planNotice.empty() && game.hint.Text.empty()) {
        game.hint.setText(game.planNotice);
    }
}

// The first ghost (closed route drawn faintly) under the point, or none.
tArrowRef ghostAt(const tGame& game, int px, int py) {
    for (const auto& ghost : ghostRoutes(game.sim))
        if (game.map.routeAt(*ghost, px, py)) return ghost;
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
    if (game.editNoteFrames > 0) {
        --game.editNoteFrames;
        game.hint.setText(game.editNote);
    }
}

void updateNormal(tGame& game) {
    showPlanningNotes(game);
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
    if (game.input.held(MOUSE_LEFT)) {
        game.startCity = game.selectedCity;
        if (game.startCity) {
            game.changeState(tGame::DRAGGING);
            // Routes act between the present and the cursor: from the far past there is nothing to act on.
            if (game.CurrentTime >= 1.0f) game.hint.setText(kHintFarPast);
        } else if (game.selectedArrow) {
            game.changeState(tGame::DRAGARROW);
            // A route closed at the present is never open: say so before it is let go.
            if (game.CurrentTime <= 0.0f) game.hint.setText(kHintDragArrowNow);
        } else if (game.timebar.isIn(px, py)) {
            game.changeState(tGame::DRAGTIMEBAR);
        } else if (game.selectedButton) {
            game.checkButtons();
        } else {
            // A press on empty space is used up: moving onto a city while holding does not drag.
            // On the map it also lets go of the pinned city.
            const layout::tRect& map = layout::kMap;
            if (px > map.x && px < map.x + map.w && py < map.y + map.h) game.pinnedCity = nullptr;
            game.input.flushMouse();
        }
    } else if (game.input.hit(MOUSE_RIGHT)) {
        // The route under the pointer, else a closed route's ghost there: either opens again. A
        // route and its reverse's ghost side by side: the nearer one.
        tArrowRef route = game.selectedArrow;
        if (!game.selectedCity) {
            const tArrowRef ghost = ghostAt(game, px, py);
            if (ghost && (!route || game.map.distanceTo(*ghost, px, py) < game.map.distanceTo(*route, px, py)))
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
    if (game.startCity && game.selectedCity && game.startCity != game.selectedCity) {
        game.createArrow(game.startCity, game.selectedCity, game.currentArrowType);
    } else if (game.startCity && game.selectedCity == game.startCity) {
        // Let go on the city it began at: no route can come of that, so it is a click, which pins.
        game.togglePin(game.startCity);
    }
    game.resumeNormal();
}

void updateDragArrow(tGame& game) {
    if (game.input.held(MOUSE_RIGHT) || game.input.keyHit(KEY_ESCAPE)) {
        game.resumeNormal();
        return;
    }
    if (game.input.held(MOUSE_LEFT)) return;
    if (const tArrowRef arrow = game.selectedArrow) {
        // Let go on the route: it closes there; let go off it: it is removed. A press and release
        // that never moves closes it too, and the hint line says so, with the way back.
        if (game.map.routeAt(*arrow, game.input.x(), game.input.y())) game.closeArrow(arrow);
        else game.removeArrow(arrow);
    }
    game.selectedArrow = nullptr;
    game.resumeNormal();
}

void updateDragTimebar(tGame& game) {
    game.setTime(game.timebar.getOffset(game.input.x()));
    if (!game.input.held(MOUSE_LEFT)) game.resumeNormal();
}

void updateReview(tGame& game) {
    if (game.levelSelector.progressUnsaved) game.hint.setText(kNoticeProgressUnsaved);
    if (game.CurrentTime == 0.0f) {
        if (game.delayTime <= 0) {
            game.input.flushKeys();
            game.input.flushMouse();
            game.changeState(tGame::OUTRO);
            game.feedDialog();
        }
        --game.delayTime;
        return;
    }
    if (game.input.keyHit(KEY_ESCAPE)) game.setTime(0.0f);
    else game.setTime(game.CurrentTime - kReviewStep);
}

constexpr tStateInfo kStates[] = {
    {.state = tGame::TITLEMENU, .name = "TITLEMENU", .hint = u"", .hintOnEntry = false,
     .update = updateTitle, .draw = drawTitleScreen},
    {.state = tGame::NORMAL, .name = "NORMAL", .hint = u"", .hintOnEntry = false,
     .update = updateNormal, .draw = drawPlanningScreen},
    {.state = tGame::DRAGGING, .name = "DRAGGING", .hint = kHintDragging, .hintOnEntry = true,
     .update = updateDragging, .draw = drawPlanningScreen},
    {.state = tGame::DRAGARROW, .name = "DRAGARROW", .hint = kHintDragArrow, .hintOnEntry = true,
     .update = updateDragArrow, .draw = drawPlanningScreen},
    {.state = tGame::DRAGTIMEBAR, .name = "DRAGTIMEBAR", .hint = kHintTimebar, .hintOnEntry = true,
     .update = updateDragTimebar, .draw = drawPlanningScreen},
    {.state = tGame::REVIEW, .name = "REVIEW", .hint = kHintReview, .hintOnEntry = false,
     .update = updateReview, .draw = drawPlanningScreen},
    {.state = tGame::BRIEFPANEL, .name = "BRIEFPANEL", .hint = u"", .hintOnEntry = false,
     .update = updateBriefPanel, .draw = drawBriefScreen},
    {.state = tGame::SELECTLEVEL, .name = "SELECTLEVEL", .hint = u"", .hintOnEntry = false,
     .update = updateSelection, .draw = drawSelectionScreen},
    {.state = tGame::INTRO, .name = "INTRO", .hint = kHintConversation, .hintOnEntry = false,
     .update = updateConversation, .draw = drawConversationScreen},
    {.state = tGame::OUTRO, .name = "OUTRO", .hint = kHintConversation, .hintOnEntry = false,
     .update = updateConversation, .draw = drawConversationScreen},
    {.state = tGame::EPILOGUE, .name = "EPILOGUE", .hint = u"esc键跳过", .hintOnEntry = true,
     .update = updateEpilogue, .draw = drawEpilogueScreen},
    {.state = tGame::TERMINATE, .name = "TERMINATE", .hint = u"", .hintOnEntry = false,
     .update = nullptr, .draw = nullptr},
};

}  // namespace

std::span<const tStateInfo> gameStates() { return kStates; }

const tStateInfo* stateInfo(int state) {
    const auto* found = std::find_if(std::begin(kStates), std::end(kStates),
                                     [state](const tStateInfo& info) { return info.state == state; });
    return found == std::end(kStates) ? nullptr : found;
}
