// The splash sequence, the frame loop's order and the start-up fade, against the recorder.
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include "ui/Paint.h"
#include "app/Shell.h"
#include "headless/tRecorder.h"
#include "headless/tScriptedInput.h"

namespace {

// Counts presented frames and lets a test act right after a given one.
struct tCountingHost : tShellHost {
    // Counted before the lookup below, so the first frame is number 1. The count runs on through a
    // test until it is set back or the host is replaced.
    int frames = 0;
    // Keyed by the number of the frame just presented. A key press filed under 10 is made after
    // the tenth frame, so the eleventh is the first that can read it.
    std::map<int, std::function<void()>> afterFrame;
    // Pauses are only noted here, not waited for, so the opening's full second costs the test no
    // time.
    std::vector<int> sleeps;

    void waitForNextFrame() override {
        ++frames;
        if (auto it = afterFrame.find(frames); it != afterFrame.end()) it->second();
    }
    void sleepMs(int milliseconds) override { sleeps.push_back(milliseconds); }
};

// A game that leaves marks in the drawing log, so its calls can be placed among the loop's.
struct tMarkingGame {
    explicit tMarkingGame(tRecorder& recorder) : log(recorder) {}
    tRecorder& log;
    bool over = false;
    int updates = 0;
    // Never reached when left at -1, because the count compared with it is already 1 at the first
    // update.
    int terminateAfterUpdate = -1;
    tFrameInput lastFrame;
    // The callbacks hold this object's address, so the game must outlive the loop made from it and
    // must not be moved or copied in between. pointerShown stays empty, and a loop without it
    // still draws the pointer.
    tFrameGame loop() {
        return {[this] { return !over; },
                [this](const tFrameInput& frame) {
                    lastFrame = frame;
                    log.log.push_back("update");
                    // With terminateAfterUpdate at 3, the third update itself sets the flag; the
                    // loop notices when it next asks whether the game is still running, so there
                    // is no fourth update.
                    if (++updates == terminateAfterUpdate) over = true;
                },
                [this](tDrawLayer&) { log.log.push_back("draw"); }, {}};
    }
};

class ShellTest : public ::testing::Test {
protected:
    tRecorder rec;
    tScriptedInput in;
    tCountingHost host;
    tAssets assets;
    tMusicDeck music;
    // Declared last because members are built in order of declaration and this one is built from
    // all those above. The tests go on changing host and in afterwards and expect the shell to see
    // it, so they assign a new value to host instead of making another shell.
    tShell shell{rec, in, assets, music, host};

    void SetUp() override {
        tImages& images = assets.images;
        // Only the first entry spells out std::pair: it fixes the element type, and the bare
        // braces after it convert to that. The file name given to each image is what the recorder
        // writes, so it must match the "image gfx/..." lines the tests look for.
        for (auto [slot, name] : {std::pair{&tImages::logo1, "logo1"}, {&tImages::logotext, "logotext"},
                                  {&tImages::ing, "ing"}, {&tImages::ingtext, "ingtext"}, {&tImages::claim, "claim"},
                                  {&tImages::bg, "bg"}, {&tImages::bg1, "bg1"}, {&tImages::cursor, "cursor"}})
            images.*slot = tRecorder::makeImage(std::string("gfx/") + name + ".png", 16, 16);
    }

    int drawsOf(const std::string& line) const { return rec.count(line); }
};

TEST_F(ShellTest, SplashWithoutKeysShowsEveryImageForItsFramesInOrder) {
    showSplash(shell);
    // Four images of 111 frames and one of 136 make 580. Steps of 0.02 from alpha 0 up to 1 take
    // 51 frames, and steps of 0.05 down from 1 take 20, which leaves a hold of 40 frames for the
    // first four and 65 for the last.
    EXPECT_EQ(host.frames, 580);
    EXPECT_EQ(rec.count("flip"), 580);
    // 51 fade-in frames, the hold, 20 fade-out frames.
    const std::pair<const char*, int> expected[] = {{"image gfx/logo1.png 220 130", 111},
                                                    {"image gfx/logotext.png 210 175", 111},
                                                    {"image gfx/ing.png 230 140", 111},
                                                    {"image gfx/ingtext.png 40 180", 111},
                                                    {"image gfx/claim.png 76 175", 136}};
    for (auto [line, frames] : expected) EXPECT_EQ(drawsOf(line), frames) << line;
    EXPECT_TRUE(rec.inOrder({expected[0].first, expected[1].first, expected[2].first, expected[3].first,
                             expected[4].first}));
    // Each frame: clear, alpha, image, present; the first frame is fully transparent.
    EXPECT_TRUE(rec.inOrder({"cls", "alpha 0", "image gfx/logo1.png 220 130", "flip", "cls", "alpha 0.02"}));
}

TEST_F(ShellTest, OnePressFadesTheImageOutAndSkipsTheRestOfTheSplash) {
    struct tCase {
        const char* what;
        int pressAfterFrame;
        const char* image;  // the one on screen when the press comes
        int imageDraws, frames;
    };
    const tCase cases[] = {
        // Ten fade-in frames, no hold, the whole fade-out, and nothing after it.
        {"during the first fade-in", 10, "image gfx/logo1.png 220 130", 10 + 20, 10 + 20},
        // Full fade-in, five held frames, a sixth drawn but never shown, the fade-out.
        {"during the first hold", 51 + 5, "image gfx/logo1.png 220 130", 51 + 6 + 20, 51 + 5 + 20},
        // The third image: the two before it whole, then its fade-in cut after three frames.
        {"during the third image", 2 * 111 + 3, "image gfx/ing.png 230 140", 3 + 20, 2 * 111 + 3 + 20},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The log and the host are shared by all the cases, so without a reset the draws of one
        // case would be added to the next.
        rec.clear();
        // This also drops the press of the case before: left in place, the one after frame 10
        // would cut the second case short, which has to run to frame 56.
        host = tCountingHost{};
        host.afterFrame[c.pressAfterFrame] = [this] { in.pressKey(KEY_ESCAPE); };
        showSplash(shell);
        EXPECT_EQ(drawsOf(c.image), c.imageDraws);
        EXPECT_EQ(host.frames, c.frames);
        EXPECT_EQ(drawsOf("image gfx/claim.png 76 175"), 0) << "the last image is skipped";
    }
}

TEST_F(ShellTest, SpaceEnterAndAClickSkipTheSplashAsEscapeDoes) {
    const std::function<void(tScriptedInput&)> presses[] = {
        [](tScriptedInput& in) { in.pressKey(KEY_SPACE); },
        [](tScriptedInput& in) { in.pressKey(KEY_ENTER); },
        [](tScriptedInput& in) { in.click(MOUSE_LEFT); },
    };
    for (const auto& press : presses) {
        rec.clear();
        host = tCountingHost{};
        // The press is held by reference to its array element, which outlives the showSplash call
        // that runs it.
        host.afterFrame[10] = [this, &press] { press(in); };
        showSplash(shell);
        EXPECT_EQ(drawsOf("image gfx/logo1.png 220 130"), 10 + 20);
        EXPECT_EQ(drawsOf("image gfx/logotext.png 210 175"), 0);
        EXPECT_EQ(host.frames, 10 + 20);
    }
}

TEST_F(ShellTest, AnOpeningWithoutPauseShowsItsFirstPictureAtOnce) {
    host.afterFrame[1] = [this] { in.pressKey(KEY_ESCAPE); };
    playOpening(shell, 0);
    EXPECT_EQ(music.current(), "music/0.ogg");
    // A pause of 0 makes no sleep call at all, not a call with 0.
    EXPECT_TRUE(host.sleeps.empty());
    EXPECT_EQ(host.frames, 1 + 20);
}

TEST_F(ShellTest, APressWaitingBeforeTheSplashSkipsItAfterOneFrame) {
    // Pressed during the opening's silent second: the queued press is read with the first frame.
    in.pressKey(KEY_ESCAPE);
    playOpening(shell);
    // The one frame at alpha 0 is followed by a whole fade-out, so even a press that was waiting
    // costs 21 frames.
    EXPECT_EQ(host.frames, 1 + 20);
    EXPECT_EQ(drawsOf("image gfx/logotext.png 210 175"), 0);
}

TEST_F(ShellTest, FadeOutAfterACutStartsAtFullStrength) {
    host.afterFrame[3] = [this] { in.pressKey(KEY_ESCAPE); };
    // The three frames before the press have alphas 0, 0.02 and 0.04. The fade-out does not go on
    // from 0.04 but jumps to 1, and the result tells the caller that the image was cut.
    EXPECT_TRUE(showSplashImage(shell, assets.images.logo1, 20, 250, 40, kSplashFadeIn, kSplashFadeOut));
    EXPECT_TRUE(rec.inOrder({"alpha 0.04", "flip", "cls", "alpha 1", "image gfx/logo1.png 20 250", "flip", "cls",
                             "alpha 0.95"}));
    EXPECT_EQ(host.frames, 3 + 20);
}

TEST_F(ShellTest, SplashIgnoresACloseRequest) {
    in.requestClose();
    showSplash(shell);
    // A close request is no key press: it neither skips an image nor shortens one, and all 580
    // frames are shown.
    EXPECT_EQ(host.frames, 580);
}

TEST_F(ShellTest, OpeningStartsTheTitleMusicThenPausesOneSecondBeforeTheSplash) {
    playOpening(shell);
    EXPECT_EQ(music.current(), "music/0.ogg");
    EXPECT_EQ(host.sleeps, std::vector<int>{1000});
    EXPECT_EQ(host.frames, 580);
}

TEST_F(ShellTest, FrameRunsItsStepsInOrder) {
    tMarkingGame game{rec};
    in.setPointer(100, 50);
    float fadeAlpha = 1.0f;
    // The last argument stops the loop after one frame. The fade is lowered before it is drawn, so
    // a start at 1 logs 0.98 in the very first frame.
    runFrames(shell, game.loop(), fadeAlpha, 1);
    const std::vector<std::string> frame = {
        "update",
        "transform 0 1 1",
        "alpha 1",
        "blend alpha",
        "color 255 200 100",
        "image gfx/bg1.png 0 0",
        "image gfx/bg.png 0 329",
        "draw",
        "color 255 255 255",
        "alpha 1",
        "blend light",
        "image gfx/cursor.png 100 50",
        "color 0 0 0",
        "alpha 0.98",
        "blend alpha",
        "rect 0 0 640 480",
        "flip",
        "cls",
    };
    // The whole log is compared, so one extra or misplaced call fails. The order carries meaning:
    // the game draws over the background and under the pointer, the fade covers them all, and the
    // pointer's light blend is put back to alpha before the overlay. The clear comes after the
    // flip, ready for the next frame.
    EXPECT_EQ(rec.log, frame) << rec.dump();
    EXPECT_FLOAT_EQ(game.lastFrame.pointerX, 100.0f);
    EXPECT_FLOAT_EQ(game.lastFrame.pointerY, 50.0f);
}

TEST_F(ShellTest, StartFadeLastsAboutFiftyFramesThenNeverReturns) {
    tMarkingGame game{rec};
    float fadeAlpha = 1.0f;
    runFrames(shell, game.loop(), fadeAlpha, 120);
    // The first overlay is at 0.98, so fifty steps bring the fade to about 0 and the fifty-first
    // takes it past. The other 69 of the 120 frames have no overlay.
    EXPECT_EQ(rec.count("rect 0 0 640 480"), 51);
    EXPECT_LE(fadeAlpha, 0.0f);
    // The last overlay is drawn at alpha 0 (clamped), after which frames have none.
    const int lastRect = [&] {
        int at = -1;
        for (int i = 0; i < int(rec.log.size()); ++i)
            if (rec.log[i] == "rect 0 0 640 480") at = i;
        return at;
    }();
    // An overlay logs its alpha, its blend and then its rectangle, so the alpha stands two entries
    // before the rectangle.
    EXPECT_EQ(rec.log[lastRect - 2], "alpha 0");
}

TEST_F(ShellTest, LoopEndsOnTerminateOrCloseBeforeUpdatingAgain) {
    tMarkingGame game{rec};
    game.terminateAfterUpdate = 3;
    // Starting at 0 leaves the overlay out from the first frame.
    float fadeAlpha = 0.0f;
    EXPECT_EQ(runFrames(shell, game.loop(), fadeAlpha), 3);
    EXPECT_EQ(game.updates, 3);

    tMarkingGame closing{rec};
    host.afterFrame[2] = [this] { in.requestClose(); };
    // The run above already counted three frames on this host. Without the reset the callback for
    // frame 2 would never come, and this loop, which has no frame limit, would not end.
    host.frames = 0;
    EXPECT_EQ(runFrames(shell, closing.loop(), fadeAlpha), 2);
    EXPECT_EQ(closing.updates, 2);

    tMarkingGame over{rec};
    over.over = true;
    // The check comes before the first update, so a game that is already over gets no frame.
    EXPECT_EQ(runFrames(shell, over.loop(), fadeAlpha), 0);
}

TEST_F(ShellTest, EachFrameReadsOneRecordAndHandsItToTheGame) {
    tMarkingGame game{rec};
    float fadeAlpha = 0.0f;
    in.setPointer(320, 240);
    host.afterFrame[1] = [this] {
        in.press(MOUSE_LEFT);
        in.pressKey(KEY_SPACE);
    };
    // Two frames are needed: the press and the key are made after the first, so they belong to the
    // second frame's record, which is the one lastFrame keeps.
    runFrames(shell, game.loop(), fadeAlpha, 2);
    EXPECT_EQ(game.lastFrame.leftPresses, 1);
    EXPECT_EQ(game.lastFrame.keys, std::vector<int>{KEY_SPACE});
    EXPECT_EQ(rec.count("image gfx/cursor.png 320 240"), 2);
}

TEST_F(ShellTest, NoPointerIsDrawnWhenTheGameSaysItIsNotShown) {
    tMarkingGame game{rec};
    float fadeAlpha = 0.0f;
    in.setPointer(320, 240);
    tFrameGame loop = game.loop();
    int frames = 0;
    // The counter stands for the frame number only as long as the loop asks once in each frame.
    loop.pointerShown = [&frames] { return ++frames != 2; };  // hidden in the second frame only
    runFrames(shell, loop, fadeAlpha, 3);
    EXPECT_EQ(rec.count("image gfx/cursor.png 320 240"), 2);
}

TEST_F(ShellTest, NoPointerIsDrawnWhileItIsAway) {
    struct tAwayInput final : tInput {
        int frames = 0;
        tFrameInput readFrame() override {
            tFrameInput frame;
            // The vertical position keeps its default, which the log shows as 0, hence the "639 0"
            // below.
            frame.pointerX = 639;
            frame.pointerAway = ++frames == 2;  // only the second frame
            return frame;
        }
    } away;
    tShell awayShell{rec, away, assets, music, host};
    tMarkingGame game{rec};
    float fadeAlpha = 0.0f;
    runFrames(awayShell, game.loop(), fadeAlpha, 3);
    EXPECT_EQ(rec.count("image gfx/cursor.png 639 0"), 2);
}

}  // namespace
