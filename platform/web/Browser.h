// The game's side of the page: frame pacing that yields to the browser, pauses, the end of the game.
#pragma once
#include <string>

class tBrowserFramePacer {
public:
    // A frame later than this behind its tick gives up catching up and starts afresh.
    static constexpr double kResyncAfter = 0.25;

    // Yields to the browser at least once, then until the next 1/60 s tick is due: the game counts
    // frames, so a 120 Hz display must not run it twice as fast.
    void wait();

private:
    double next = 0.0;
};

// Gives the browser control for that long (it keeps drawing, playing and taking input meanwhile).
void yieldToBrowserFor(int milliseconds);

// Tells the page that a frame was shown; the first one ends the loading indication.
void announceFrameShown();

// The text of the page's last paste (Ctrl+V's, which the page lets through to the game too); the
// desktop's clipboard is SDL's, the browser's is the page's.
std::string pageClipboardText();
// The page's hidden text box is focused while the game wants words written (so the browser's input
// methods and a phone's keyboard work there), the canvas again when it does not.
void pageWantsText(bool wanted);
// What was written in that box since the last call, whole characters; taken.
std::string pageTypedText();
// Hands `utf8` to the page's clipboard; false where the page has none.
bool setPageClipboardText(const std::string& utf8);

// Hands the file at `path` (in the page's own files) to the player as a download, then drops it.
void offerDownload(const std::string& path);

// Tells the page that the game has ended, so it can say so over the last picture.
void announceGameEnded();
