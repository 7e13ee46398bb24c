// The game's states in one table, with the input handling of each.
#include "game/GameStates.h"

#include <algorithm>
#include "game/GameView.h"
#include "game/HintSteps.h"
#include "game/PlanningInput.h"
#include "game/tGame.h"
#include "ui/MapView.h"

namespace {

constexpr const char* kHintConversation = N_("点击鼠标继续; Tab键或滚轮回看; esc键跳过");
constexpr const char* kHintRereading = N_("回看中：点击或滚轮向后; Tab键再往前; esc键跳过");
constexpr const char* kHintDragging = N_("拖动到另一个城市创建路线; 右键取消");
constexpr const char* kHintDragArrow = N_("在路线内松开鼠标设置起始时间；在路线外松开删除该路线；右键取消");
// The readout's words explained where they first appear: a tenth of the bar is one 成.
constexpr const char* kHintTimebar = N_("选择时间点：“三成”就是从现在往过去走了时间条的十分之三");
constexpr const char* kHintReview = N_("稍候，正在审核论文…………（esc键跳过）");
constexpr const char* kHintLoadIssues = N_("本章数据有误，已尽量修复；详情见标准输出");
constexpr const char* kHintEpilogue = N_("esc键跳过");

void updateTitle(tGame& game) {
    tTitle::tPressed pressed = game.title.update(game.input);
    if (pressed == tTitle::tPressed::NONE && game.input.keyHit(KEY_ENTER)) pressed = tTitle::tPressed::BEGIN;
    // Keys the title leaves (Escape pressed on it or at the end of the splash) must not act in the
    // selection, where Escape goes back.
    if (pressed != tTitle::tPressed::NONE) game.input.flushKeys();
    if (pressed != tTitle::tPressed::NONE) game.music.effect(tSound::BUTTON);
    switch (pressed) {
    case tTitle::tPressed::BEGIN: game.changeState(tGame::SELECTLEVEL); break;
    case tTitle::tPressed::END: game.changeState(tGame::TERMINATE); break;
    case tTitle::tPressed::LANGUAGE: game.chooseLanguage(game.title.languageChosen); break;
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
    if (pressed != tLevelSelector::tPressed::NONE) game.music.effect(tSound::BUTTON);
    switch (pressed) {
    case tLevelSelector::tPressed::START: game.openChosenChapter(); break;
    case tLevelSelector::tPressed::EPILOGUE: game.startEpilogue(); break;
    case tLevelSelector::tPressed::EXIT: game.changeState(tGame::TITLEMENU); break;
    case tLevelSelector::tPressed::NONE: break;
    }
}

void updateEpilogue(tGame& game) { game.updateEpilogue(); }

// Conversations: the conversation screen reads the input; when it is done the chapter's planning
// begins (opening conversation) or the selection or the ending follows (closing conversation).
void updateConversation(tGame& game) {
    const bool intro = game.state == tGame::INTRO;
    // A win that could not be saved is said while the closing conversation runs.
    if (!intro && game.levelSelector.progressUnsaved) game.hint.setText(game.assets.words().tr(kNoticeProgressUnsaved));
    const tDialogRef dialog = game.level ? (intro ? game.level->intro : game.level->outro) : nullptr;
    bool rereading = false;
    if (game.conversation.update(game.input, dialog, rereading) == tConversation::tResult::GOING) {
        if (rereading) game.hint.setText(game.assets.words().tr(kHintRereading));
        return;
    }
    if (intro) {
        game.restorePlan();
        game.showBrief(0);
    } else if (game.level && game.level->id == game.levelSelector.totalLevel) {
        game.startEpilogue();  // after the last chapter's closing conversation comes the ending
    } else {
        game.exitLevel();
    }
}

void updateBriefPanel(tGame& game) {
    // The hint key leaves the panel for the map, where the hint and its ghosts show.
    if (game.input.keyHit(KEY_H)) {
        game.resumeNormal();
        game.askHint();
        return;
    }
    const tBrief::tPressed pressed = game.brief.update(game.input, game.sim.canUndo() || game.sim.canRedo());
    if (pressed != tBrief::tPressed::NONE) game.music.effect(tSound::BUTTON);
    switch (pressed) {
    case tBrief::tPressed::RETRY:
        game.clearPlan();
        game.reset();
        break;
    case tBrief::tPressed::CONTINUE: game.resumeNormal(); break;
    case tBrief::tPressed::EXIT: game.exitLevel(); break;
    case tBrief::tPressed::NONE:
        if (const char* line = game.brief.hintLine()) game.hint.setText(game.assets.words().tr(line));
        break;
    }
    if (game.state != tGame::BRIEFPANEL) {
        game.levelLoadIssues = false;  // a kept plan's notice stays on the planning screen's hint line
    } else if (game.levelLoadIssues) {
        game.hint.setText(game.assets.words().tr(kHintLoadIssues));
    } else if (!game.planNotice.empty() && game.hint.Text.empty()) {
        game.hint.setText(game.planNotice);
    } else if (game.hint.Text.empty() && game.level && hints::stepCount(*game.level) > 0) {
        // TRANSLATORS: the hint steps seen, of all the chapter's steps.
        game.hint.setText(fill(game.assets.words().tr("H 键：提示（已看 %1$d/%2$d）"),
                               {numberText(game.plans.hintsUsed), numberText(hints::stepCount(*game.level))}));
    }
}

constexpr tStateInfo kStates[] = {
    {.state = tGame::TITLEMENU, .name = "TITLEMENU", .hint = nullptr, .hintOnEntry = false,
     .update = updateTitle, .draw = drawTitleScreen},
    {.state = tGame::NORMAL, .name = "NORMAL", .hint = nullptr, .hintOnEntry = false,
     .update = updateNormal, .draw = drawPlanningScreen},
    {.state = tGame::DRAGGING, .name = "DRAGGING", .hint = kHintDragging, .hintOnEntry = true,
     .update = updateDragging, .draw = drawPlanningScreen},
    {.state = tGame::DRAGARROW, .name = "DRAGARROW", .hint = kHintDragArrow, .hintOnEntry = true,
     .update = updateDragArrow, .draw = drawPlanningScreen},
    {.state = tGame::DRAGTIMEBAR, .name = "DRAGTIMEBAR", .hint = kHintTimebar, .hintOnEntry = true,
     .update = updateDragTimebar, .draw = drawPlanningScreen},
    {.state = tGame::REVIEW, .name = "REVIEW", .hint = kHintReview, .hintOnEntry = false,
     .update = updateReview, .draw = drawPlanningScreen},
    {.state = tGame::BRIEFPANEL, .name = "BRIEFPANEL", .hint = nullptr, .hintOnEntry = false,
     .update = updateBriefPanel, .draw = drawBriefScreen},
    {.state = tGame::SELECTLEVEL, .name = "SELECTLEVEL", .hint = nullptr, .hintOnEntry = false,
     .update = updateSelection, .draw = drawSelectionScreen},
    {.state = tGame::INTRO, .name = "INTRO", .hint = kHintConversation, .hintOnEntry = false,
     .update = updateConversation, .draw = drawConversationScreen},
    {.state = tGame::OUTRO, .name = "OUTRO", .hint = kHintConversation, .hintOnEntry = false,
     .update = updateConversation, .draw = drawConversationScreen},
    {.state = tGame::EPILOGUE, .name = "EPILOGUE", .hint = kHintEpilogue, .hintOnEntry = true,
     .update = updateEpilogue, .draw = drawEpilogueScreen},
    {.state = tGame::TERMINATE, .name = "TERMINATE", .hint = nullptr, .hintOnEntry = false,
     .update = nullptr, .draw = nullptr},
};

}  // namespace

std::span<const tStateInfo> gameStates() { return kStates; }

const tStateInfo* stateInfo(int state) {
    const auto* found = std::find_if(std::begin(kStates), std::end(kStates),
                                     [state](const tStateInfo& info) { return info.state == state; });
    return found == std::end(kStates) ? nullptr : found;
}
