// The conversations: feeding lines, typing, skipping and re-reading.
#include "game/Conversation.h"

#include <algorithm>
#include "ui/Layout.h"

tConversation::tConversation(const tAssets& assets) {
    dialogVesk.x = layout::kDialogX;
    dialogVesk.y = layout::kDialogTopFirst;
    dialogVesk.avatar = assets.images.vesk;
    dialogMoru.x = layout::kDialogX;
    dialogMoru.y = layout::kDialogTopSecond;
    dialogMoru.avatar = assets.images.moru;
    dialogMoru.avatarAlign = 1;
}

// The boxes keep their old text here; feed() or clear() replaces it.
void tConversation::enterChapter(bool secondAlone, const std::vector<tText>& keepTogether) {
    rereadBack = 0;
    dialogVesk.keepTogether = keepTogether;
    dialogMoru.keepTogether = keepTogether;
    dialogVesk.setVisible(!secondAlone);
    dialogMoru.setVisible(1);
    dialogMoru.aloneCentred = secondAlone;
}

void tConversation::clear() {
    dialogVesk.setText(u"");
    dialogMoru.setText(u"");
}

// A null dialog counts as one that has run out. Person 1 speaks in the upper box, and any other
// number in the lower one.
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

// The index is not checked here; update() clamps it to the lines already handed out.
void tConversation::showLineWhole(const tDialog& dialog, int index) {
    const tDialogWordRef& word = dialog.words[static_cast<std::size_t>(index)];
    tDialogBox& speaker = word->person == 1 ? dialogVesk : dialogMoru;
    tDialogBox& listener = word->person == 1 ? dialogMoru : dialogVesk;
    speaker.setText(word->word);
    speaker.revealAll();
    listener.setText(u"");
}

// The order of the checks matters: Escape first, then re-reading, then moving on from a whole
// line, then typing. DONE comes from Escape, or from a press when no line is left.
tConversation::tResult tConversation::update(tPolledInput& input, const tDialogRef& dialog, bool& rereading) {
    rereading = false;
    if (input.keyHit(KEY_ESCAPE)) {
        clear();
        rereadBack = 0;
        return tResult::DONE;
    }
    // Added rather than joined with ||, so all four queries run whichever of them hit.
    const bool pressed =
        input.hit(MOUSE_LEFT) + input.hit(MOUSE_RIGHT) + input.keyHit(KEY_SPACE) + input.keyHit(KEY_ENTER) > 0;
    const int wheel = input.wheel();
    const int back = input.keyHit(KEY_TAB) + (wheel > 0 ? wheel : 0);
    // The line on show is the last one handed out; the ones before it can be read again.
    const int current = dialog ? std::min(dialog->currentWord, static_cast<int>(dialog->words.size())) - 1 : -1;
    const bool showing = current >= 0 && !(dialogVesk.Text.empty() && dialogMoru.Text.empty());
    // A forward step alone does not enter this branch unless the player is already reading back.
    if (showing && (back > 0 || rereadBack > 0)) {
        const int forward = (pressed ? 1 : 0) + (wheel < 0 ? -wheel : 0);
        // Forward steps stop at the current line: 1 back with 3 wheel steps forward gives -2,
        // clamped to 0. The return below keeps that same press from also feeding the next line.
        const int wanted = std::clamp(rereadBack + back - forward, 0, current);
        // A step back redraws even if the position stays the same, so Tab on the very first line
        // shows it whole while it is still typing.
        if (wanted != rereadBack || back > 0) {
            rereadBack = wanted;
            showLineWhole(*dialog, current - wanted);
        }
        rereading = rereadBack > 0;
        return tResult::GOING;
    }
    if (dialogVesk.isIdle() && dialogMoru.isIdle()) {
        if (pressed && !feed(dialog)) {
            rereadBack = 0;
            return tResult::DONE;
        }
        return tResult::GOING;
    }
    if (pressed) {
        dialogVesk.revealAll();
        dialogMoru.revealAll();
    } else {
        dialogVesk.update();
        dialogMoru.update();
    }
    // Reached only while a line is typing; the paths above return without flushing.
    input.flushMouse();
    input.flushKeys();
    return tResult::GOING;
}

void tConversation::draw(tDrawLayer& g) const {
    dialogVesk.draw(g);
    dialogMoru.draw(g);
}
