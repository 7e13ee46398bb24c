// The BDF font: size fallback, glyph metrics and pixels, packing, failures, glyphs made on first use.
#include <gtest/gtest.h>
#include <algorithm>
#include "Fixtures.h"
#include "stream/Streams.h"
#include "platform/font/BitmapFont.h"
#include "platform/gl/GlDrawLayer.h"

namespace {

// Checks the font code from font text to measured width, mostly on the small in-memory font from
// bdfFixture, whose metrics can be worked out by hand. tBitmapFont::read gives a font, or an empty
// result with a reason, and the tests then look up glyphs in it and ask for their pixels. The same
// reader takes the bytes that compact() writes, so a font can be sent round and compared with
// itself. The last tests cover the packer that places glyphs on pages and the drawing layer, which
// turns a loaded font into glyph images when they are needed.
TEST(BitmapFontTest, TriesSizesDownwardsUntilTheFontAcceptsOne) {
    struct tCase {
        int fontSize, asked, loaded;  // 0: none accepted
    };
    // The asked size is a ceiling. Asking 20 of a 12 pixel font goes down to 12, while asking 10
    // starts below 12 and moves further away, so nothing loads.
    const tCase cases[] = {{12, 20, 12}, {20, 20, 20}, {12, 12, 12}, {12, 10, 0}};
    for (const tCase& c : cases) {
        SCOPED_TRACE("font " + std::to_string(c.fontSize) + " asked " + std::to_string(c.asked));
        std::string error;
        const auto font = tBitmapFont::read(bdfFixture(c.fontSize), c.asked, error);
        if (c.loaded == 0) {
            EXPECT_FALSE(font);
            EXPECT_FALSE(error.empty());
            continue;
        }
        ASSERT_TRUE(font) << error;
        EXPECT_EQ(font->pixelSize(), c.loaded);
        EXPECT_EQ(font->lineHeight(), c.loaded);  // ascent + descent
    }
}

TEST(BitmapFontTest, GlyphsCarryAdvanceOffsetsFromTheLineTopAndTheirPixels) {
    std::string error;
    const auto font = tBitmapFont::read(bdfFixture(12), 20, error);
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->glyphCount(), 3u);  // the character beyond 16 bits is left out
    // The fixture's fourth character is 0x1F600, which cut to 16 bits would be 0xF600; a hit here
    // would mean it was truncated instead of left out.
    EXPECT_EQ(font->find(char16_t(0xF600)), nullptr);
    EXPECT_EQ(font->find(u'B'), nullptr);

    const tBdfGlyph* a = font->find(u'A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->advance, 8.0f);
    EXPECT_EQ(a->offsetX, 1);
    EXPECT_EQ(a->offsetY, 10 - 7);  // ascent minus the bitmap's top above the baseline
    EXPECT_EQ(a->width, 6);
    EXPECT_EQ(a->height, 7);
    // Filled with 1 so that a pixel left unwritten shows up: the check for 0 in the hollow middle
    // passes only if coverage() writes blank pixels too.
    std::vector<uint8_t> pixels(6 * 7, 1);
    font->coverage(*a, pixels.data(), 6);
    auto ink = [&](int x, int y) { return pixels[size_t(y) * 6 + size_t(x)]; };
    EXPECT_EQ(ink(0, 0), 255);
    EXPECT_EQ(ink(5, 0), 255);
    EXPECT_EQ(ink(1, 1), 0);  // the hollow middle
    EXPECT_EQ(ink(5, 6), 255);

    const tBdfGlyph* zhong = font->find(u'中');
    ASSERT_NE(zhong, nullptr);
    EXPECT_EQ(zhong->advance, 12.0f);
    // The box is 12 high and starts 2 below the baseline, so its top is 10 above it, the same as
    // the ascent: 10 - 10 = 0.
    EXPECT_EQ(zhong->offsetY, 0);

    // A blank bitmap is no ink: the space keeps only its advance.
    const tBdfGlyph* space = font->find(u' ');
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->advance, 4.0f);
    EXPECT_EQ(space->width, 0);
}

TEST(BitmapFontTest, OutlandishNumbersAreHeldWithinReachInsteadOfOverflowing) {
    // A glyph placed as high as a 64-bit number reaches, in a font whose ascent is just as large:
    // the arithmetic on them once overflowed.
    std::string text = bdfFixture(12);
    // The largest signed 64-bit number: adding the descent of 2 to such an ascent, or the height
    // of 7 to such an offset, no longer fits in 64 bits.
    const std::string big = "9223372036854775807";
    // The counts 14 and 11 are the lengths of the searched texts, so they must change together
    // with the fixture's wording.
    text.replace(text.find("FONT_ASCENT 10"), 14, "FONT_ASCENT " + big);
    text.replace(text.find("BBX 6 7 1 0"), 11, "BBX 6 7 -" + big + " " + big);
    std::string error;
    const auto font = tBitmapFont::read(text, 20, error);
    ASSERT_TRUE(font) << error;
    const tBdfGlyph* a = font->find(u'A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->width, 6);
    // Only the sign and a rough size are checked, so the limit itself may change without breaking
    // the test.
    EXPECT_LT(a->offsetX, -1000);
    EXPECT_GT(font->lineHeight(), 1000);
}

// The compact glyph file is the same font: every glyph's metrics and pixels, and the file the game
// ships is exactly what the BDF it is made from gives today.
TEST(BitmapFontTest, TheCompactGlyphFileIsTheSameFontAndTheShippedOneIsCurrent) {
    // An ASSERT in here leaves the lambda, not the test. Sizes are compared before pixels, so both
    // buffers, measured from x, also fit y.
    auto same = [](const tBitmapFont& a, const tBitmapFont& b) {
        ASSERT_EQ(a.glyphCount(), b.glyphCount());
        ASSERT_EQ(a.pixelSize(), b.pixelSize());
        ASSERT_EQ(a.lineHeight(), b.lineHeight());
        // An int, because a char16_t would wrap from 0xFFFF to 0 and the loop would not end.
        // Walking all codes also finds a glyph that only one of the fonts has.
        for (int code = 0; code <= 0xFFFF; ++code) {
            const tBdfGlyph* x = a.find(char16_t(code));
            const tBdfGlyph* y = b.find(char16_t(code));
            ASSERT_EQ(x == nullptr, y == nullptr) << code;
            if (!x) continue;
            ASSERT_EQ(x->advance, y->advance) << code;
            ASSERT_EQ(x->offsetX, y->offsetX) << code;
            ASSERT_EQ(x->offsetY, y->offsetY) << code;
            ASSERT_EQ(x->width, y->width) << code;
            ASSERT_EQ(x->height, y->height) << code;
            // The extra byte keeps the buffers from being empty for a glyph without ink, such as
            // the space.
            std::vector<uint8_t> px(size_t(x->width * x->height) + 1), py(px.size());
            a.coverage(*x, px.data(), size_t(x->width));
            b.coverage(*y, py.data(), size_t(y->width));
            ASSERT_EQ(px, py) << code;
        }
    };
    std::string error;
    const auto fixture = tBitmapFont::read(bdfFixture(12), 20, error);
    ASSERT_TRUE(fixture) << error;
    const auto again = tBitmapFont::read(fixture->compact(), 20, error);
    ASSERT_TRUE(again) << error;
    same(*fixture, *again);
    // Asking 11 must fail as it does for the BDF text, since the font's 12 is above the ceiling.
    EXPECT_FALSE(tBitmapFont::read(fixture->compact(), 11, error));  // the size rule holds here too

    const std::string source = VELDRANE_SOURCE_DIR;
    const auto bdf = readStream("zip::" + source + "/gfx/song10.zip//song10.bdf");
    const auto shipped = readStream(source + "/gfx/song10.glyphs");
    ASSERT_TRUE(bdf && shipped);
    const auto font = tBitmapFont::read(*bdf, 20, error);
    ASSERT_TRUE(font) << error;
    // Compared inside EXPECT_TRUE so that a mismatch prints the command to run and not the binary
    // contents of both files.
    EXPECT_TRUE(font->compact() == *shipped) << "gfx/song10.glyphs is not the BDF's: run veldrane-lab glyphs gfx/song10.glyphs";
    const auto read = tBitmapFont::read(*shipped, 20, error);
    ASSERT_TRUE(read) << error;
    same(*font, *read);
}

// The shipped font sets Chinese as it is printed: the marks that close a phrase in the left of their
// full-width cell, against the character before them; quotes full width, each against its words.
TEST(BitmapFontTest, ShippedMarksTakeTheirFullWidthPlaces) {
    std::string error;
    const auto shipped = readStream(std::string(VELDRANE_SOURCE_DIR) + "/gfx/song10.glyphs");
    ASSERT_TRUE(shipped);
    const auto font = tBitmapFont::read(*shipped, 20, error);
    ASSERT_TRUE(font) << error;
    const tBdfGlyph* character = font->find(u'字');
    ASSERT_TRUE(character);
    const float cell = character->advance;
    for (char16_t mark : std::u16string(u"，。、．：；！？")) {
        const tBdfGlyph* glyph = font->find(mark);
        ASSERT_TRUE(glyph) << int(mark);
        EXPECT_EQ(glyph->advance, cell) << int(mark);
        EXPECT_LE(glyph->offsetX, 1) << int(mark);
        EXPECT_LE(float(glyph->offsetX + glyph->width), cell / 2.0f + 1.0f) << int(mark);  // ？ is 6 wide
    }
    for (char16_t open : std::u16string(u"“‘")) {
        const tBdfGlyph* glyph = font->find(open);
        ASSERT_TRUE(glyph);
        EXPECT_EQ(glyph->advance, cell);
        EXPECT_GE(float(glyph->offsetX), cell / 2.0f) << int(open);  // against the words after it
    }
    for (char16_t close : std::u16string(u"”’")) {
        const tBdfGlyph* glyph = font->find(close);
        ASSERT_TRUE(glyph);
        EXPECT_EQ(glyph->advance, cell);
        EXPECT_LE(float(glyph->offsetX + glyph->width), cell / 2.0f) << int(close);  // against the words before
    }
}

// A damaged glyph file is refused with a reason, never read past its end.
TEST(BitmapFontTest, ADamagedGlyphFileIsRefused) {
    std::string error;
    const auto fixture = tBitmapFont::read(bdfFixture(12), 20, error);
    ASSERT_TRUE(fixture) << error;
    const std::string good = fixture->compact();
    // Copies the good file and overwrites bytes from one position on; the length stays the same,
    // so such a case fails by its values and not by its size.
    auto with = [&](std::size_t at, std::initializer_list<uint8_t> bytes) {
        std::string out = good;
        for (uint8_t b : bytes) out[at++] = char(b);
        return out;
    };
    // The patched positions follow the layout: pixel size at byte 8, glyph count at 12, then
    // records of 18 bytes from byte 20, with the height 12 bytes and the place of the rows 14
    // bytes into a record. So 20 + 18 is the second glyph's code, and 0 there is lower than the
    // first one's.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut short in the header", good.substr(0, 12)},
        {"cut short in the bits", good.substr(0, good.size() - 1)},
        {"a byte too many", good + '\0'},
        {"a glyph count beyond the file", with(12, {0xFF, 0xFF, 0xFF, 0x7F})},
        {"no pixel size", with(8, {0, 0})},
        {"rows past the bits", with(20 + 14, {0xF0, 0xFF, 0xFF, 0xFF})},
        {"a glyph taller than any", with(20 + 12, {0xFF, 0xFF})},
        {"glyphs out of order", with(20 + 18, {0, 0})},
    };
    for (const auto& c : cases) {
        // Cleared for each case, or the reason left by an earlier one would satisfy the check
        // below.
        error.clear();
        EXPECT_FALSE(tBitmapFont::read(c.bytes, 20, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(BitmapFontTest, PackedGlyphsNeverShareATexelAndOverflowOntoNewPages) {
    tShelfPacker packer(16);
    struct tPlaced {
        tShelfPacker::tSpot spot;
        int w, h;
    };
    std::vector<tPlaced> placed;
    // With its empty texel a 10x10 glyph takes 11x11, and two of those cannot share a page of 16,
    // which forces a second page. The 15 wide one fits exactly: 15 + 1 = 16.
    for (auto [w, h] : {std::pair{6, 7}, {8, 3}, {5, 5}, {15, 2}, {10, 10}, {10, 10}, {3, 3}}) {
        const auto spot = packer.place(w, h);
        ASSERT_TRUE(spot) << w << "x" << h;
        EXPECT_LE(spot->x + w + 1, 16);
        EXPECT_LE(spot->y + h + 1, 16);
        placed.push_back({*spot, w, h});
    }
    // Each with its empty texel right and below is apart from every other on the same page.
    for (size_t i = 0; i < placed.size(); ++i)
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const tPlaced &p = placed[i], &q = placed[j];
            if (p.spot.page != q.spot.page) continue;
            // Two boxes are apart when one ends before the other begins, across or down. A 6 wide
            // glyph at x 0 occupies up to 7 with its margin, so a neighbour may start at 7.
            const bool apart = p.spot.x + p.w + 1 <= q.spot.x || q.spot.x + q.w + 1 <= p.spot.x ||
                               p.spot.y + p.h + 1 <= q.spot.y || q.spot.y + q.h + 1 <= p.spot.y;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    EXPECT_GE(packer.pageCount(), 2);
    EXPECT_FALSE(packer.place(16, 1));  // no room for its empty texel on any page
}

TEST(BitmapFontTest, DrawingLayerMakesGlyphsOnFirstUseAndMeasuresWithoutMakingThem) {
    // No display is opened in this test, so loading, measuring and making glyphs have to work
    // without an OpenGL context.
    tGlDrawLayer layer;
    registerIncbin("fixture.bdf", bdfFixture(12));
    const tFontRef font = layer.loadFont("incbin::fixture.bdf", 20, true);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->pixelSize, 12);
    layer.setFont(font);
    // 8 + 12 + 8, from the advances in the font.
    EXPECT_EQ(layer.textWidth(u"A中A"), 28);
    EXPECT_TRUE(font->glyphs.empty());  // measuring made nothing

    font->warm(u"A ");
    // The space is counted as made although it has no image, as checked below.
    EXPECT_EQ(font->glyphs.size(), 2u);
    ASSERT_NE(font->glyph(u'A'), nullptr);
    ASSERT_NE(font->glyph(u'A')->image, nullptr);
    EXPECT_EQ(font->glyph(u'A')->image->width, 6);
    EXPECT_EQ(font->glyph(u'A')->offsetY, 3);
    EXPECT_EQ(font->glyph(u' ')->image, nullptr);
    EXPECT_EQ(font->glyph(u'B'), nullptr);
    EXPECT_FALSE(font->advance(u'B'));

    registerIncbin("garbage.bdf", "this is not a font");
    // The first location cannot be opened and the second opens but holds no font; both must end in
    // a null font and a single line on stderr naming the location.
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
    // Filled in by hand, without a font source behind it, because the fixture's advances are whole
    // numbers and would not show any truncation.
    font->glyphs[u'a'].advance = 2.5f;
    font->glyphs[u'b'].advance = 3.75f;
    tGlDrawLayer layer;
    layer.setFont(font);
    EXPECT_EQ(layer.textWidth(u"aaa"), 6);    // 2, 4, 6 rather than 7.5
    EXPECT_EQ(layer.textWidth(u"ab?b"), 8);   // 2, 5, (skipped), 8
    EXPECT_EQ(layer.textWidth(u""), 0);
}

}  // namespace
