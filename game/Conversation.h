// The conversations before and after a chapter: two speakers' boxes, lines typed one by one, and
// re-reading the lines already shown.
#pragma once
#include "game/TextControl.h"
#include "game/KeyBindings.h"
#include "game/Screen.h"
#include "game/tPolledInput.h"
#include "model/tDialog.h"
#include "ui/Paint.h"
#include "ui/tDialogBox.h"

// What a finger did in a conversation, told when it was lifted (taps move on, swipes read back or
// forward), and a pad's LB, which reads back.
struct tReadMoves {
    int taps = 0, back = 0, forward = 0;
};

struct tConversation final : tScreen {
    explicit tConversation(const tAssets& assets);

    tDialogBox dialogVesk;  // the first speaker, upper box
    tDialogBox dialogMoru;  // the second speaker, lower box
    // Lines stepped back while re-reading; 0 shows the current line.
    int rereadBack = 0;

    // A chapter's conversations begin: both speakers, or (the last chapter) the second alone,
    // centred; no line splits a word of `keepTogether`.
    void enterChapter(bool secondAlone, const std::vector<tText>& keepTogether);
    // The dialog's next line in its speaker's box; false, and both boxes empty, when there is none.
    bool feed(const tDialogRef& dialog);
    void clear();
    enum class tResult { GOING, DONE };
    // One frame. Escape skips; a press while a line types shows all of it, a press on a whole line
    // moves on, so no line passes unread; Tab or the wheel steps back through the lines shown.
    // `rereading` is set while the player reads back.
    tResult update(tPolledInput& input, const tDialogRef& dialog, bool& rereading,
                   const tKeyBindings& keys = defaultKeyBindings(), const tReadMoves& finger = {});
    void draw(tDrawLayer& g, const tPalette& colors) const;

    // The screen of both conversations: when one is done, the chapter's planning begins (the
    // opening one) or the selection or the ending follows (the closing one).
    void update(tPolledInput& input, const tGame& game, tRequests& out) override;
    // Over the planning screen without the map, darkened.
    void draw(tDrawLayer& g, const tGame& game) const override;
    // Reading the opening conversation again from the map starts at its last line.
    void enter(int state, const tGame& game) override;
    // The line shown while reading again.
    int readAgainAt = 0;
    // The control that skips the conversation, for a finger as much as a mouse.
    tTextControl skip{layout::kConversationSkipControl, N_("跳过")};
    bool skipAsked = false;  // pressed this frame: the conversation acts as on its skip key

    // A finger followed from where it came down, while it lies on the screen.
    bool fingerOn = false;
    int fingerX = 0, fingerY = 0;
    // A lifted finger that travelled this far sideways, mostly sideways, swiped.
    static constexpr int kSwipeDistance = 40;
    // Follows the finger one frame and takes its presses: what it did once lifted.
    tReadMoves followFinger(tPolledInput& input);

private:
    // Shows line `index` of the running conversation whole in its speaker's box.
    void showLineWhole(const tDialog& dialog, int index);
};
