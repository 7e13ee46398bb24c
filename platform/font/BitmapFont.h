// A BDF bitmap font read in one quick pass: every glyph's metrics and bits, pixels only on request.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "platform/api/DrawLayer.h"

struct tBdfGlyph {
    char16_t code = 0;
    float advance = 0.0f;
    int offsetX = 0, offsetY = 0;  // from the pen (top-left of the line) to the bitmap's top-left
    int width = 0, height = 0;     // 0 for a glyph without ink (a space)
    size_t firstRow = 0;           // where its rows start in the font's packed bits
};

// The compact glyph file (our own format, made from the BDF by `veldrane-lab glyphs`): the font as
// this reader holds it, so the game reads it at start-up with no inflating and no parsing. All
// numbers little-endian:
//   "VGLYPHS1"                                      8 bytes
//   pixel size u16, line height u16, glyph count u32, bits size u32
//   per glyph, ascending by code (18 bytes): code u16, advance f32 (IEEE bits), offsetX i16,
//     offsetY i16, width u16, height u16, first row u32 (byte offset into the bits)
//   the bits: each glyph's rows, (width + 7) / 8 bytes each, high bit first
class tBitmapFont {
public:
    // Reads a BDF font, or a compact glyph file, when it offers `size` or a smaller pixel size (a
    // font holds exactly one, so the first size tried downwards that matches is its own). On
    // failure returns nothing and says why in `error`.
    static std::optional<tBitmapFont> read(const std::string& bytes, int size, std::string& error);
    // The font as a compact glyph file, which read() takes back to the same font.
    std::string compact() const;

    int pixelSize() const { return pixels; }
    int lineHeight() const { return line; }
    size_t glyphCount() const { return glyphs.size(); }
    // Null when the font has no glyph for the character.
    const tBdfGlyph* find(char16_t code) const;
    // The glyph's pixels as coverage, 255 inked and 0 not, `stride` bytes from one row to the next.
    void coverage(const tBdfGlyph& glyph, uint8_t* out, size_t stride) const;

private:
    static std::optional<tBitmapFont> readCompact(const std::string& bytes, int size, std::string& error);

    int pixels = 0, line = 0;
    std::vector<tBdfGlyph> glyphs;  // ascending by code
    std::vector<uint8_t> bits;      // rows of every glyph, (width + 7) / 8 bytes each, high bit first
};

// A drawing layer's glyphs from a BDF font: advances from its metrics, and each glyph with its
// metrics and no image; a layer that draws gives them their images.
class tBdfGlyphSource : public tFont::tSource {
public:
    explicit tBdfGlyphSource(tBitmapFont font) : font(std::move(font)) {}
    std::optional<float> advance(char16_t c) const override;
    std::optional<tGlyph> make(char16_t c) override;

protected:
    const tBitmapFont font;
};

// Places glyph bitmaps on square pages in rows, left to right, a new page when one is full; one
// empty texel right of and below each keeps smoothing from reaching a neighbour.
class tShelfPacker {
public:
    struct tSpot {
        int page = 0, x = 0, y = 0;
    };
    explicit tShelfPacker(int pageSize) : pageSize(pageSize) {}
    // Nothing when the bitmap does not fit on a page at all.
    std::optional<tSpot> place(int width, int height);
    int pageCount() const { return pages; }

private:
    int pageSize;
    int pages = 0;
    int penX = 0, penY = 0, rowHeight = 0;
};
