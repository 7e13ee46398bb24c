// The helpers every screen uses: frame outlines, the music deck, start-up resource loading.
#include <gtest/gtest.h>
#include "app/Resources.h"
#include "game/MusicDeck.h"
#include "ui/Paint.h"
#include "headless/tRecorder.h"
#include "headless/tRecordingMusic.h"

namespace {

// Runs drawing, music and loading code against recorders that log calls as text, then compares the
// logs with the exact lines expected. A fixture is built afresh for each test, so logs start empty
// and no test depends on another. The deck plays into the recording music, while drawFrame and
// loadResources are handed the drawing recorder directly. Settings on the recorders, such as image
// sizes or a failing path, must be made before the call they are to affect.
class SharedServicesTest : public ::testing::Test {
protected:
    tRecorder rec;
    tRecordingMusic music;
    // Declared after music, whose address it is given, so music is built first and destroyed last.
    tMusicDeck deck{&music};
};

TEST_F(SharedServicesTest, DrawFrameIsFourLinesClockwiseFromTheTopLeft) {
    // The last two numbers are width and height: the right edge is 10 + 30 = 40 and the bottom 20
    // + 40 = 60.
    drawFrame(rec, 10, 20, 30, 40);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"line 10 20 40 20", "line 40 20 40 60", "line 40 60 10 60",
                                                 "line 10 60 10 20"}));
}

TEST_F(SharedServicesTest, PlayMusicSwitchesOnlyToADifferentPath) {
    deck.play("music/0.ogg");
    deck.play("music/0.ogg");
    deck.play("music/1.ogg");
    // Three requests leave two plays: the repeated path adds no call, and the old music is stopped
    // before the new one starts.
    EXPECT_EQ(music.calls, (std::vector<std::string>{"play music/0.ogg loop", "stop 7", "play music/1.ogg loop"}));
}

TEST_F(SharedServicesTest, MusicThatFailsIsStillCurrentAndLeavesNoChannel) {
    music.failing = "music/1.ogg";
    deck.play("music/1.ogg");
    EXPECT_EQ(deck.current(), "music/1.ogg");
    deck.play("music/1.ogg");  // asking again does nothing
    deck.play("music/0.ogg");  // nothing to stop; the next path plays
    // No stop stands between the two plays, since the failed one left nothing to stop, and the
    // repeated request for the failed path was not tried again.
    EXPECT_EQ(music.calls, (std::vector<std::string>{"play music/1.ogg loop", "play music/0.ogg loop"}));
    deck.stop();  // the channel that plays
    EXPECT_EQ(music.calls.back(), "stop 7");
}

TEST_F(SharedServicesTest, ResourcesLoadInTableOrderWithFlagsHandlesAndTheFontAfterTheTitleText) {
    // Set before loading, because the arrow's handle and stored width checked below come from this
    // size.
    rec.imageSizes["gfx/arrow.png"] = {64, 33};
    rec.imageSizes["gfx/cross.png"] = {15, 15};
    const tAssets assets = loadResources(rec);
    const std::vector<std::string> loads = rec.withPrefix("load");
    const std::vector<std::string> expected = {
        "loadimage gfx/arrow.png 1",     "loadimage gfx/cross.png 1",    "loadimage gfx/vesk.png 3",
        "loadimage gfx/moru.png 3",      "loadimage gfx/grid.png 3",     "loadimage gfx/submit.png 3",
        "loadimage gfx/end.png 3",       "loadimage gfx/continue.png 3", "loadimage gfx/retry.png 3",
        "loadimage gfx/exit.png 3",      "loadimage gfx/begin.png 3",    "loadimage gfx/bg.png 3",
        "loadimage gfx/bg1.png 3",       "loadimage gfx/titletext.png 3",
        "loadfont gfx/song10.glyphs 20 1",
        "loadimage gfx/sys.png 3",       "loadimage gfx/both.png 3",     "loadimage gfx/our.png 3",
        "loadimage gfx/other.png 3",     "loadimage gfx/undo.png 3",     "loadimage gfx/cursor.png 3",
        "loadimage gfx/logo1.png 3",     "loadimage gfx/logotext.png 3", "loadimage gfx/ing.png 3",
        "loadimage gfx/claim.png 3",     "loadimage gfx/ingtext.png 3",  "loadimage gfx/redo.png 3",
        "loadimage gfx/epilogue.png 3",
        // Then English's own lettered pictures, in the same order.
        "loadimage gfx/en/submit.png 3", "loadimage gfx/en/end.png 3",   "loadimage gfx/en/continue.png 3",
        "loadimage gfx/en/retry.png 3",  "loadimage gfx/en/exit.png 3",  "loadimage gfx/en/begin.png 3",
        "loadimage gfx/en/titletext.png 3", "loadimage gfx/en/sys.png 3", "loadimage gfx/en/both.png 3",
        "loadimage gfx/en/our.png 3",    "loadimage gfx/en/other.png 3", "loadimage gfx/en/undo.png 3",
        "loadimage gfx/en/logotext.png 3", "loadimage gfx/en/claim.png 3", "loadimage gfx/en/ingtext.png 3",
        "loadimage gfx/en/redo.png 3",   "loadimage gfx/en/epilogue.png 3",
    };
    // Compares the whole list in order, so a missing, extra or moved load fails, not just a wrong
    // name or flag.
    EXPECT_EQ(loads, expected);
    // Chinese is in use at the start; English keeps the unlettered pictures and has its own words.
    EXPECT_EQ(assets.language, tLanguage::zh);
    const tImages& english = assets.imagesIn[static_cast<int>(tLanguage::en)];
    EXPECT_EQ(english.submit->location, "gfx/en/submit.png");
    // The same pointer, not just the same file: a picture without letters is shared between the
    // languages, which is why the list above has no "gfx/en/cursor.png".
    EXPECT_EQ(english.cursor, assets.images.cursor);
    EXPECT_EQ(toUtf8(assets.wordsIn[static_cast<int>(tLanguage::en)].tr("将来")), "Future");
    EXPECT_TRUE(rec.contains("handle gfx/arrow.png 0 16"));  // half of 33, rounded down
    EXPECT_TRUE(rec.contains("midhandle gfx/cross.png"));
    EXPECT_EQ(assets.images.arrowImageWidth, 64);
    EXPECT_EQ(assets.images.cont->location, "gfx/continue.png");
    EXPECT_EQ(assets.images.ingtext->location, "gfx/ingtext.png");
    // Needed before the next check, which would also pass if both fonts were null.
    EXPECT_NE(assets.font, nullptr);
    EXPECT_EQ(rec.getFont(), assets.font);  // every screen writes in it
}

}  // namespace
