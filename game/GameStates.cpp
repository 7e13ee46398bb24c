// The game's states in one table, with the input handling of each.
#include "game/GameStates.h"

#include <algorithm>
#include "game/GameView.h"
#include "game/tGame.h"

namespace {

constexpr const char16_t* kHintConversation = u"点击鼠标继续; esc键跳过";
constexpr const char16_t* kHintDragging = u"拖动到另一个城市创建路线; 右键取消";
constexpr const char16_t* kHintDragArrow = u"在路线内松开鼠标设置起始时间；在路线外松开删除该路线；右键取消";
constexpr const char16_t* kHintTimebar = u"选择时间点";
constexpr const char16_t* kHintReview = u"稍候，正在审核论文…………";
constexpr const char16_t* kHintLoadIssues = u"本章数据有误，已尽量修复；详情见标准输出";

constexpr float kReviewStep = 0.002f;  // about 500 frames from the far past to the present

void updateTitle(tGame& game) { game.title.update(); }

void updateSelection(tGame& game) { game.levelSelector.update(); }

// Conversations: Escape skips, a press on an idle box moves on, clicks while typing are dropped.
void updateConversation(tGame& game) {
    const bool intro = game.state == tGame::INTRO;
    auto leave = [&] { intro ? game.showBrief(0) : game.exitLevel(); };
    if (game.input.keyHit(KEY_ESCAPE)) {
        game.dialogVesk.setText(u"");
        game.dialogMoru.setText(u"");
        leave();
        return;
    }
    if (game.dialogVesk.isIdle() && game.dialogMoru.isIdle()) {
        const bool pressed = game.input.hit(MOUSE_LEFT) || game.input.hit(MOUSE_RIGHT) || game.input.keyHit(KEY_SPACE) ||
                             game.input.keyHit(KEY_ENTER);
        if (pressed && game.feedDialog() == 0) leave();
        return;
    }
    game.dialogVesk.update();
    game.dialogMoru.update();
    game.input.flushMouse();
    game.input.flushKeys();
}

void updateBriefPanel(tGame& game) {
    game.brief.update();
    if (game.state != tGame::BRIEFPANEL) game.levelLoadIssues = false;
    else if (game.levelLoadIssues) game.hint.setText(kHintLoadIssues);
}

void updateNormal(tGame& game) {
    if (game.input.keyHit(KEY_ESCAPE)) {
        game.input.flushKeys();
        game.showBrief(1);
        return;
    }
    const int px = game.input.x(), py = game.input.y();
    game.checkMouse(px, py);
    if (game.input.held(MOUSE_LEFT)) {
        game.startCity = game.selectedCity;
        if (game.startCity) {
            game.changeState(tGame::DRAGGING);
        } else if (game.selectedArrow) {
            game.changeState(tGame::DRAGARROW);
        } else if (game.timebar.isIn(px, py)) {
            game.changeState(tGame::DRAGTIMEBAR);
        } else if (game.selectedButton) {
            game.checkButtons();
        } else {
            // A press on empty space is used up: moving onto a city while holding does not drag.
            game.input.flushMouse();
        }
    } else if (game.input.hit(MOUSE_RIGHT) && game.selectedArrow) {
        game.openArrow(game.selectedArrow);
        game.updateSlices();
        game.updateView();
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
        game.updateSlices();
        game.updateView();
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
        // Let go on the route: it closes there; let go off it: it is removed.
        if (arrow->isIn(game.input.x(), game.input.y())) game.closeArrow(arrow);
        else game.removeArrow(arrow);
    }
    game.selectedArrow = nullptr;
    game.updateSlices();
    game.updateView();
    game.resumeNormal();
}

void updateDragTimebar(tGame& game) {
    game.setTime(game.timebar.getOffset(game.input.x()));
    if (!game.input.held(MOUSE_LEFT)) game.resumeNormal();
}

void updateReview(tGame& game) {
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
