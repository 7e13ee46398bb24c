// The conversations: feeding lines, typing, skipping and re-reading.
#include "game/Conversation.h"

#include "game/PlanningScreen.h"
#include "game/tGame.h"
#include "game/tLevelSelector.h"

#include <algorithm>
#include <cstdlib>
#include "ui/Layout.h"

// Runs the conversations around a chapter, and the second reading of the opening one from the map,
// in two boxes of which one speaks at a time. Each frame the screen's update gathers the skip
// control, finger and pad first. In the REREAD state it then steps through the opening lines
// itself; otherwise it passes the dialog to the inner update, which skips, reads back, feeds the
// next line or types the current one. Once that reports DONE, the screen asks for planning, the
// ending or the way out of the chapter.
tConversation::tConversation(const tAssets& assets) {
    dialogVesk.x = layout::kDialogX;
    dialogVesk.y = layout::kDialogTopFirst;
    dialogVesk.avatar = assets.images.vesk;
    dialogMoru.x = layout::kDialogX;
    dialogMoru.y = layout::kDialogTopSecond;
    dialogMoru.avatar = assets.images.moru;
    dialogMoru.avatarAlign = 1;
}

// Steps back left from an earlier conversation are dropped, so the new one starts on its current
// line.
void tConversation::enterChapter(bool secondAlone, const std::vector<tText>& keepTogether) {
    rereadBack = 0;
    dialogVesk.keepTogether = keepTogether;
    dialogMoru.keepTogether = keepTogether;
    dialogVesk.setVisible(!secondAlone);
    dialogMoru.setVisible(true);
    dialogMoru.aloneCentred = secondAlone;
}

void tConversation::clear() {
    dialogVesk.setText(u"");
    dialogMoru.setText(u"");
}

// Moves the dialog on by one line through nextWord. A null dialog counts as one with no lines
// left, and any person other than 1 speaks from the second box.
bool tConversation::feed(const tDialogRef& dialog) {
    const tDialogWordRef word = dialog ? dialog->nextWord() : nullptr;
    if (!word) {
        clear();
        return false;
    }
    tDialogBox& speaker = word->person == 1 ? dialogVesk : dialogMoru;
    tDialogBox& listener = word->person == 1 ? dialogMoru : dialogVesk;
    speaker.setText(word->word);
    listener.setText(u"");
    return true;
}

// Reads the line by index and leaves the dialog's own position alone, so reading back never
// changes which line feed hands out next. The index must be within the dialog; callers clamp or
// check it.
void tConversation::showLineWhole(const tDialog& dialog, int index) {
    const tDialogWordRef& word = dialog.words[static_cast<std::size_t>(index)];
    tDialogBox& speaker = word->person == 1 ? dialogVesk : dialogMoru;
    tDialogBox& listener = word->person == 1 ? dialogMoru : dialogVesk;
    speaker.setText(word->word);
    speaker.revealAll();
    listener.setText(u"");
}

tReadMoves tConversation::followFinger(tPolledInput& input) {
    tReadMoves moves;
    // A finger acts when lifted, so a swipe is not first taken for a tap: its press is taken here.
    const int landed = input.hit(MOUSE_LEFT);
    const bool down = input.fingerDown();
    // A finger that landed before the conversation began (the tap that opened it) is not followed.
    if (!fingerOn && landed > 0) fingerOn = true, fingerX = input.x(), fingerY = input.y();
    if (fingerOn && !down) {
        fingerOn = false;
        // Movement is judged from landing to lifting only. With 60 across and 20 down it is a
        // swipe (60 is at least 40 and more than twice 20); with 60 across and 30 down it counts
        // as a tap. To the right reads back, to the left goes forward.
        const int dx = input.x() - fingerX, dy = input.y() - fingerY;
        if (std::abs(dx) >= kSwipeDistance && std::abs(dx) > 2 * std::abs(dy)) ++(dx > 0 ? moves.back : moves.forward);
        else ++moves.taps;
    }
    return moves;
}

tConversation::tResult tConversation::update(tPolledInput& input, const tDialogRef& dialog, bool& rereading,
                                             const tKeyBindings& keys, const tReadMoves& finger) {
    rereading = false;
    // Checked before anything else, so skipping works while a line types and while reading back.
    if (skipAsked || actionHit(input, keys, tAction::SKIP)) {
        clear();
        rereadBack = 0;
        return tResult::DONE;
    }
    // The sum is formed before the comparison with 0. Adding, unlike ||, asks for every press each
    // frame, even when the first already counts.
    const bool pressed = input.hit(MOUSE_LEFT) + input.hit(MOUSE_RIGHT) + actionHit(input, keys, tAction::CONTINUE) +
                             finger.taps > 0;
    const int wheel = input.wheel();
    const int back = actionHit(input, keys, tAction::READ_BACK) + (wheel > 0 ? wheel : 0) + finger.back;
    // The line on show is the last one handed out; the ones before it can be read again.
    const int current = dialog ? std::min(dialog->currentWord, static_cast<int>(dialog->words.size())) - 1 : -1;
    // With both boxes empty no line is on show, so there is nothing to step back from.
    const bool showing = current >= 0 && !(dialogVesk.Text.empty() && dialogMoru.Text.empty());
    if (showing && (back > 0 || rereadBack > 0)) {
        const int forward = (pressed ? 1 : 0) + (wheel < 0 ? -wheel : 0) + finger.forward;
        const int wanted = std::clamp(rereadBack + back - forward, 0, current);
        // A step back that cannot go further still shows its line whole, as when the first line is
        // being typed.
        if (wanted != rereadBack || back > 0) {
            rereadBack = wanted;
            showLineWhole(*dialog, current - wanted);
        }
        rereading = rereadBack > 0;
        // Leaves before the typing and feeding below, so a press that steps forward here does not
        // also hand out a new line.
        return tResult::GOING;
    }
    // Neither box is still typing: a press now asks for the next line, and the conversation is
    // done when there is none.
    if (dialogVesk.isIdle() && dialogMoru.isIdle()) {
        if ((pressed || finger.forward > 0) && !feed(dialog)) {
            rereadBack = 0;
            return tResult::DONE;
        }
        return tResult::GOING;
    }
    if (pressed || finger.forward > 0) {
        dialogVesk.revealAll();
        dialogMoru.revealAll();
    } else {
        dialogVesk.update();
        dialogMoru.update();
    }
    // Presses left over from a frame of typing are dropped, so they cannot move on past a line
    // just completed.
    input.flushMouse();
    input.flushKeys();
    return tResult::GOING;
}

void tConversation::draw(tDrawLayer& g, const tPalette& colors) const {
    dialogVesk.draw(g, colors);
    dialogMoru.draw(g, colors);
}

namespace {

constexpr const char* kHintRereading = N_("回看中：点击或滚轮向后；Tab键再往前；Esc键跳过");
constexpr const char* kHintRereadingTouch = N_("回看中：轻点或左滑向后；右滑再往前；点“跳过”跳过");

}  // namespace

// Prepares only the second reading. Without lines readAgainAt becomes -1, and the next update goes
// back to the map.
void tConversation::enter(int state, const tGame& game) {
    if (state != tGame::REREAD) return;
    const tDialogRef dialog = game.level ? game.level->intro : nullptr;
    readAgainAt = dialog ? static_cast<int>(dialog->words.size()) - 1 : -1;
    if (readAgainAt >= 0) showLineWhole(*dialog, readAgainAt);
}

void tConversation::update(tPolledInput& input, const tGame& game, tRequests& out) {
    // The player's text speed (whole lines with less motion).
    dialogVesk.framesPerCharacter = dialogMoru.framesPerCharacter = game.settings.framesPerCharacter();
    skipAsked = game.touchPlays() && skip.update(input);
    // Must come before the presses are read below: it takes the finger's landing, which would
    // otherwise count as a press at once.
    tReadMoves finger = game.swipesConversations() && input.touch() ? followFinger(input) : tReadMoves{};
    if (game.padDoesAll()) finger.back += input.keyHit(KEY_PAD_LEFT_SHOULDER);
    if (game.state == tGame::REREAD) {
        // Back through the lines with Tab or the wheel, on with a press; past the last, or Escape,
        // back to the map.
        const tDialogRef dialog = game.level ? game.level->intro : nullptr;
        const int wheel = input.wheel();
        const tKeyBindings& keys = game.settings.keys;
        const int back = actionHit(input, keys, tAction::READ_BACK) + (wheel > 0 ? wheel : 0) + finger.back;
        const int forward = input.hit(MOUSE_LEFT) + actionHit(input, keys, tAction::CONTINUE) +
                            (wheel < 0 ? -wheel : 0) + finger.taps + finger.forward;
        const int last = dialog ? static_cast<int>(dialog->words.size()) - 1 : -1;
        // An index from the first line, unlike rereadBack, which counts from the current one. With
        // five lines, last is 4: a step forward from 3 shows the last line, and another gives 5
        // and leaves.
        const int wanted = readAgainAt - back + forward;
        // The test for last below 0 also keeps a missing dialog from being dereferenced further
        // down.
        if (skipAsked || actionHit(input, keys, tAction::SKIP) || input.hit(MOUSE_RIGHT) || last < 0 || wanted > last) {
            clear();
            out.ask(tRequest::tKind::BACK);
            return;
        }
        if (wanted != readAgainAt) {
            // Stepping back past the first line stays on it.
            readAgainAt = std::max(wanted, 0);
            showLineWhole(*dialog, readAgainAt);
        }
        return;
    }
    const bool intro = game.state == tGame::INTRO;
    // A win that could not be saved is said while the closing conversation runs.
    if (!intro && game.levelSelector.progressUnsaved) out.hintLine(game.levelSelector.progressUnsavedLine(game.assets.words()));
    const tDialogRef dialog = game.level ? (intro ? game.level->intro : game.level->outro) : nullptr;
    bool rereading = false;
    if (update(input, dialog, rereading, game.settings.keys, finger) == tResult::GOING) {
        if (rereading) {
            const bool finger = game.swipesConversations() && input.device() == tPolledInput::tDevice::TOUCH;
            out.hintLine(game.assets.words().tr(finger ? kHintRereadingTouch : kHintRereading));
        }
        return;
    }
    // The opening conversation is tested first, so the last chapter's opening still leads to
    // planning and only its closing one to the ending.
    if (intro) out.ask(tRequest::tKind::PLAN_CHAPTER);
    // After the last chapter's closing conversation comes the ending.
    else if (game.level && game.level->id == game.levelSelector.totalLevel) out.ask(tRequest::tKind::EPILOGUE);
    else out.ask(tRequest::tKind::LEAVE_CHAPTER);
}

void tConversation::draw(tDrawLayer& g, const tGame& game) const {
    const tPalette& colors = game.assets.colors();
    game.planning.drawPanels(g, game.planning.shownFor(game));
    // The dark sheet goes over the panels but under the boxes, the skip control and the hint,
    // which keep their full brightness.
    applyColor(g, colors.plate);
    g.setBlend(tBlend::ALPHA);
    g.setAlpha(0.6f);
    g.drawRect(0.0f, 0.0f, 640.0f, 480.0f);
    draw(g, colors);
    if (game.touchPlays()) skip.draw(g, game.assets.words(), colors);
    game.hint.draw(g, colors);
}
