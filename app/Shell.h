// The application shell: the splash sequence and the frame loop, written against the platform interfaces.
#pragma once
#include <functional>
#include "game/MusicDeck.h"
#include "platform/api/Clipboard.h"
#include "platform/api/DisplayControl.h"
#include "platform/api/DrawLayer.h"
#include "platform/api/PictureWriter.h"
#include "platform/api/Input.h"
#include "ui/Paint.h"

// What the shell needs of the display beyond the drawing layer; tests give a counting fake.
class tShellHost {
public:
    virtual ~tShellHost() = default;
    // Called after each flip: holds the frame rate at 60 per second.
    virtual void waitForNextFrame() = 0;
    virtual void sleepMs(int milliseconds) = 0;
};

// What the shell runs on: the display's drawing layer and input, the loaded images and font, the
// music, and the host that paces frames.
struct tShell {
    tDrawLayer& gfx;
    tInput& input;
    tAssets& assets;  // the game switches their language
    tMusicDeck& music;
    tShellHost& host;
    // The display's window and scaling, where the game may change them (none in a replay).
    tDisplayControl* display = nullptr;
    // Where a copied plan code goes (none in a replay or a watched one).
    tClipboard* clipboard = nullptr;
    // Where a plan's picture is drawn and written (none in a replay or a watched one).
    tPictureWriter* pictures = nullptr;
};

// The three things the loop asks of the game object.
struct tFrameGame {
    std::function<bool()> running;
    std::function<void(const tFrameInput&)> update;
    std::function<void(tDrawLayer&)> draw;
    // Whether the game wants the pointer drawn (none while keys or a pad play, which show their own
    // focus); drawn when not given.
    std::function<bool()> pointerShown;
    // What the display shows of the game's coordinates this frame (none: the desktop's 640x480),
    // which the backdrop covers.
    std::function<tView()> view = {};
};
inline constexpr float kSplashFadeIn = 0.02f;
inline constexpr float kSplashFadeOut = 0.05f;
inline constexpr float kStartFadeStep = 0.02f;

// One splash image: fade in, hold, fade out; Escape (Space, Enter, a click) cuts the fade-in and
// the hold only. Returns whether it was cut.
bool showSplashImage(tShell& shell, const tImageRef& image, float x, float y, int holdFrames,
                     float fadeInStep, float fadeOutStep);
// The splash images in turn, until a press cuts one short: the rest are skipped.
void showSplash(tShell& shell, bool reduceMotion = false);

// The title music, a pause with it alone (one second unless told) and the splash: everything
// between the display and the game.
void playOpening(tShell& shell, int pauseMs = 1000, bool reduceMotion = false);

// Runs frames until the game terminates, a close is requested, or maxFrames (if not negative) ran.
// Each frame reads one input record from the shell's input and hands it to the game's update.
// fadeAlpha is the start-up fade from black; returns the number of frames run.
int runFrames(tShell& shell, const tFrameGame& game, float& fadeAlpha, int maxFrames = -1);
