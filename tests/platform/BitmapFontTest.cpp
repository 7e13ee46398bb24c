// The bitmap font through FreeType: size fallback, glyph metrics and pixels, failures.
#include <gtest/gtest.h>
#include <algorithm>
#include "Fixtures.h"
#include "stream/Streams.h"
#include "platform/font/BitmapFont.h"
#include "platform/gl/GlDrawLayer.h"

namespace {

const tGlyphPlacement* find(const tFontPixels& font, char16_t code) {
    auto it = std::find_if(font.glyphs.begin(), font.glyphs.end(), [code](auto& g) { return g.code == code; });
    return it == font.glyphs.end() ? nullptr : &*it;
}

TEST(BitmapFontTest, TriesSizesDownwardsUntilTheFontAcceptsOne) {
    struct tCase {
        int fontSize, asked, loaded;  // 0: none accepted
    };
    const tCase cases[] = {{12, 20, 12}, {20, 20, 20}, {12, 12, 12}, {12, 10, 0}};
    for (const tCase& c : cases) {
        SCOPED_TRACE("font " + std::to_string(c.fontSize) + " asked " + std::to_string(c.asked));
        std::string error;
        const auto font = rasteriseFont(bdfFixture(c.fontSize), c.asked, error);
        if (c.loaded == 0) {
            EXPECT_FALSE(font);
            EXPECT_FALSE(error.empty());
            continue;
        }
        ASSERT_TRUE(font) << error;
        EXPECT_EQ(font->pixelSize, c.loaded);
        EXPECT_EQ(font->lineHeight, c.loaded);  // ascent + descent
    }
}

TEST(BitmapFontTest, GlyphsCarryAdvanceOffsetsFromTheLineTopAndTheirPixels) {
    std::string error;
    const auto font = rasteriseFont(bdfFixture(12), 20, error);
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->glyphs.size(), 3u);  // the character beyond 16 bits is left out
    EXPECT_EQ(find(*font, char16_t(0xF600)), nullptr);

    const tGlyphPlacement* a = find(*font, u'A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->advance, 8.0f);
    EXPECT_EQ(a->offsetX, 1);
    EXPECT_EQ(a->offsetY, 10 - 7);  // ascent minus the bitmap's top above the baseline
    EXPECT_EQ(a->width, 6);
    EXPECT_EQ(a->height, 7);
    const std::vector<uint8_t>& page = font->pages[a->page];
    auto ink = [&](int x, int y) { return page[size_t(a->y + y) * font->pageWidth + a->x + x]; };
    EXPECT_EQ(ink(0, 0), 255);
    EXPECT_EQ(ink(5, 0), 255);
    EXPECT_EQ(ink(1, 1), 0);  // the hollow middle
    EXPECT_EQ(ink(5, 6), 255);

    const tGlyphPlacement* zhong = find(*font, u'中');
    ASSERT_NE(zhong, nullptr);
    EXPECT_EQ(zhong->advance, 12.0f);
    EXPECT_EQ(zhong->offsetY, 0);
    // Packed glyphs never share a texel.
    EXPECT_TRUE(zhong->page != a->page || zhong->x >= a->x + a->width + 1 || zhong->y >= a->y + a->height + 1);

    const tGlyphPlacement* space = find(*font, u' ');
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->advance, 4.0f);
}

TEST(BitmapFontTest, DrawingLayerBuildsTheFontOrSaysWhyNot) {
    tGlDrawLayer layer;
    registerIncbin("fixture.bdf", bdfFixture(12));
    const tFontRef font = layer.loadFont("incbin::fixture.bdf", 20, true);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->pixelSize, 12);
    ASSERT_NE(font->glyph(u'A'), nullptr);
    ASSERT_NE(font->glyph(u'A')->image, nullptr);
    EXPECT_EQ(font->glyph(u'A')->image->width, 6);
    EXPECT_EQ(font->glyph(u'A')->offsetY, 3);
    EXPECT_EQ(font->glyph(u'B'), nullptr);

    registerIncbin("garbage.bdf", "this is not a font");
    for (const char* location : {"zip::gfx/none.zip//song10.bdf", "incbin::garbage.bdf"}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(layer.loadFont(location, 20, true), nullptr);
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_NE(message.find(location), std::string::npos) << message;
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1);
    }
    layer.setFont(nullptr);
    layer.drawText(u"AB", 0, 0);  // no font: nothing drawn, nothing broken
    EXPECT_EQ(layer.textWidth(u"AB"), 0);
}

TEST(BitmapFontTest, TextWidthTruncatesAfterEachAdvanceAndSkipsMissingCharacters) {
    auto font = std::make_shared<tFont>();
    font->glyphs[u'a'].advance = 2.5f;
    font->glyphs[u'b'].advance = 3.75f;
    tGlDrawLayer layer;
    layer.setFont(font);
    EXPECT_EQ(layer.textWidth(u"aaa"), 6);    // 2, 4, 6 rather than 7.5
    EXPECT_EQ(layer.textWidth(u"ab?b"), 8);   // 2, 5, (skipped), 8
    EXPECT_EQ(layer.textWidth(u""), 0);
}

}  // namespace
