// The epilogue: the credits page wrapped to the screen, the phases in order.
#include <gtest/gtest.h>
#include "tests/support/PaletteLines.h"
#include "tests/support/GameFixture.h"
#include "game/tEpilogue.h"
#include "ui/Layout.h"

namespace {

TEST(EpilogueTest, TheShippedCreditsNameTheStudioAndEveryBorrowedPiece) {
    SharedScope scope;
    tEpilogue epilogue;
    epilogue.start(scope.assets.font.get(), tCatalogue{});
    // Every line fits; the names of who made what are all on the page, and no path is.
    std::string all;
    for (const auto& line : epilogue.credits) {
        EXPECT_LE(scope.assets.font->textWidth(line.text), tEpilogue::kCreditsWidth) << toUtf8(line.text);
        all += toUtf8(line.text) + " ";
    }
    for (const char* name : {"Lantern Loom Studio", "Noto Serif CJK SC", "WenQuanYi Bitmap Song", "FluidR3 GM"})
        EXPECT_NE(all.find(name), std::string::npos) << name << " in\n" << all;
    EXPECT_EQ(all.find("tools/"), std::string::npos) << all;
    EXPECT_EQ(all.find("/usr/"), std::string::npos) << all;
}

TEST(EpilogueTest, WrapsBetweenWordsOrAnywhereInChineseAndCutsAnOverlongWord) {
    SharedScope scope;  // every character 12 wide
    struct Case {
        std::u16string text;
        float width;
        std::vector<std::u16string> lines;
    };
    const Case cases[] = {
        {u"aa bb cc", 60, {u"aa bb", u"cc"}},
        {u"夏族和外族", 36, {u"夏族和", u"外族"}},
        {u"abcdefgh", 36, {u"abc", u"def", u"gh"}},
        {u"ab 夏族人口", 48, {u"ab", u"夏族人口"}},  // a people's name is never split
        {u"", 48, {u""}},
    };
    for (const Case& c : cases) EXPECT_EQ(wrapText(*scope.assets.font, c.text, c.width), c.lines) << toUtf8(c.text);
}

TEST(EpilogueTest, LinesThenCreditsThenDoneAndAPressOnlyHurriesTheLines) {
    SharedScope scope;
    tEpilogue epilogue;
    epilogue.start(scope.assets.font.get(), tCatalogue{});
    EXPECT_EQ(epilogue.phase, tEpilogue::LINES);
    epilogue.update(false);
    epilogue.update(true);
    EXPECT_EQ(epilogue.phase, tEpilogue::CREDITS);
    epilogue.update(true);
    EXPECT_EQ(epilogue.phase, tEpilogue::CREDITS);
    int frames = 0;
    while (!epilogue.finished() && frames < 100000) {
        epilogue.update(false);
        ++frames;
    }
    // The roll lasts as long as the credits take to cross the screen and leave it.
    const float distance = tEpilogue::kCreditsBottom + tEpilogue::kCreditsLine * float(epilogue.credits.size());
    EXPECT_NEAR(frames, distance / tEpilogue::kRollSpeed, 3.0);

    tEpilogue waiting;
    waiting.start(scope.assets.font.get(), tCatalogue{});
    for (int i = 0; i < tEpilogue::kLineEvery * 4 + tEpilogue::kLinesHold; ++i) waiting.update(false);
    EXPECT_EQ(waiting.phase, tEpilogue::CREDITS);
}

TEST(EpilogueTest, DrawsThePortraitAndTheLinesAsTheyComeThenTheCreditsFromTheBottom) {
    SharedScope scope;
    tRecorder& rec = scope.rec;
    tEpilogue epilogue{scope.assets.images.moru};
    epilogue.start(scope.assets.font.get(), tCatalogue{});
    for (int i = 0; i < tEpilogue::kLineEvery + 1; ++i) epilogue.update(false);
    rec.clear();
    epilogue.draw(scope.rec, paletteOf(tPaletteId::STANDARD));
    EXPECT_TRUE(rec.inOrder({colorLine(kColors.speaker), "image gfx/moru.png 256 70"})) << rec.dump();
    EXPECT_EQ(rec.withPrefix("text ").size(), 2u);  // the second line has just begun to appear
    epilogue.update(true);
    for (int i = 0; i < 100; ++i) epilogue.update(false);
    rec.clear();
    epilogue.draw(scope.rec, paletteOf(tPaletteId::STANDARD));
    const auto texts = rec.withPrefix("text ");
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "text 制作 " + formatNumbers({60, 380}));
    // All the way up, no line is drawn where the hint line's box stands.
    const float lineHeight = float(scope.assets.font->lineHeight);
    for (int frame = 0; !epilogue.finished(); ++frame) {
        rec.clear();
        epilogue.draw(scope.rec, paletteOf(tPaletteId::STANDARD));
        for (const std::string& text : rec.withPrefix("text ")) {
            const float y = std::stof(text.substr(text.rfind(' ') + 1));
            ASSERT_LE(y + lineHeight, static_cast<float>(layout::kHintLineY)) << "frame " << frame << ": " << text;
        }
        epilogue.update(false);
    }
}

}  // namespace
