// BDF reading in one pass over the text: the whole font is indexed in a few milliseconds, where
// expanding every glyph up front cost tens of milliseconds and megabytes the game never shows.
#include "platform/font/BitmapFont.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace {

// Lines of the text without their line ends.
class tLines {
public:
    // Keeps pointers into the text, as do the lines it hands out, so the text must outlive them
    // all.
    explicit tLines(const std::string& text) : at(text.data()), end(text.data() + text.size()) {}
    bool next(std::string_view& line) {
        // Tested with >= because a last line without a line feed leaves the position one past the
        // end. A final line feed adds no empty line.
        if (at >= end) return false;
        const char* stop = static_cast<const char*>(std::memchr(at, '\n', size_t(end - at)));
        if (!stop) stop = end;
        line = std::string_view(at, size_t(stop - at));
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        at = stop + 1;
        return true;
    }

private:
    const char* at;
    const char* end;
};

// Matches a whole keyword: "SIZE 12" and a bare "SIZE" match, "SIZES" does not.
bool isKey(std::string_view line, std::string_view key) {
    return line.substr(0, key.size()) == key && (line.size() == key.size() || line[key.size()] == ' ');
}

// Far beyond any real font's measures, and small enough that sums and differences of a few of them
// cannot overflow.
constexpr long kNumberLimit = 1L << 20;

// The whole numbers after the keyword, each held within the limit; how many were read.
int numbers(std::string_view line, long* out, int wanted) {
    // A line with no space makes find return npos, which min turns into the line's end, so no
    // numbers are read.
    const char* at = line.data() + std::min(line.size(), line.find(' '));
    const char* end = line.data() + line.size();
    int count = 0;
    while (count < wanted) {
        while (at < end && *at == ' ') ++at;
        if (at >= end) break;
        // A failed parse leaves out[count] as it was, so callers' defaults survive. "12.5 3"
        // stores 12, stops at the point and returns 1.
        const auto [next, status] = std::from_chars(at, end, out[count]);
        if (status != std::errc()) break;
        out[count] = std::clamp(out[count], -kNumberLimit, kNumberLimit);
        at = next;
        ++count;
    }
    return count;
}

// Any other character counts as 0, which leaves its four pixels blank.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
}

}  // namespace

namespace {

constexpr std::string_view kCompactMagic = "VGLYPHS1";
// The header is the magic, pixel size, line height, glyph count and bitmap size, 20 bytes in all.
// A glyph record is 2+4+2+2+2+2+4 = 18 bytes. compact and readCompact must both change with these.
constexpr size_t kCompactHeader = 8 + 2 + 2 + 4 + 4, kCompactGlyph = 18;

// Lowest byte first on any machine: 0x1234 in two bytes is written as 34 12.
void putLe(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(char((value >> (8 * i)) & 0xFF));
}

// Does no bounds check: the caller must already know that `at + bytes` lies within the input.
uint32_t getLe(const std::string& in, size_t at, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= uint32_t(uint8_t(in[at + size_t(i)])) << (8 * i);
    return value;
}

}  // namespace

// Writes the header, the glyph records in their sorted order, then the bitmap rows untouched, so
// readCompact needs no parsing or sorting.
std::string tBitmapFont::compact() const {
    std::string out(kCompactMagic);
    putLe(out, uint32_t(pixels), 2);
    putLe(out, uint32_t(line), 2);
    putLe(out, uint32_t(glyphs.size()), 4);
    putLe(out, uint32_t(bits.size()), 4);
    for (const tBdfGlyph& g : glyphs) {
        uint32_t advance = 0;
        static_assert(sizeof advance == sizeof g.advance);
        // The float travels as its bit pattern, so a fractional advance comes back exactly.
        std::memcpy(&advance, &g.advance, sizeof advance);
        putLe(out, g.code, 2);
        putLe(out, advance, 4);
        // Negative offsets go out as two's complement: -3 becomes 0xFFFD, and readCompact's cast
        // through int16_t makes it -3 again.
        putLe(out, uint32_t(uint16_t(int16_t(g.offsetX))), 2);
        putLe(out, uint32_t(uint16_t(int16_t(g.offsetY))), 2);
        putLe(out, uint32_t(g.width), 2);
        putLe(out, uint32_t(g.height), 2);
        putLe(out, uint32_t(g.firstRow), 4);
    }
    out.append(reinterpret_cast<const char*>(bits.data()), bits.size());
    return out;
}

std::optional<tBitmapFont> tBitmapFont::readCompact(const std::string& bytes, int size, std::string& error) {
    // Comes before the header reads below, which use fixed positions.
    if (bytes.size() < kCompactHeader) {
        error = "is a glyph file cut short";
        return std::nullopt;
    }
    tBitmapFont font;
    font.pixels = int(getLe(bytes, 8, 2));
    font.line = int(getLe(bytes, 10, 2));
    // The count is compared by division first, which bounds the product in the next test by the
    // file's length.
    const size_t count = getLe(bytes, 12, 4), bitsSize = getLe(bytes, 16, 4);
    if (font.pixels <= 0 || font.pixels > size) {
        error = "offers no pixel size at or below " + std::to_string(size);
        return std::nullopt;
    }
    // Sizes from the file are trusted only once they add up to the file's own length.
    if (count > bytes.size() / kCompactGlyph || kCompactHeader + count * kCompactGlyph + bitsSize != bytes.size()) {
        error = "is a glyph file whose counts do not match its length";
        return std::nullopt;
    }
    font.glyphs.resize(count);
    size_t at = kCompactHeader;
    for (size_t i = 0; i < count; ++i, at += kCompactGlyph) {
        tBdfGlyph& g = font.glyphs[i];
        g.code = char16_t(getLe(bytes, at, 2));
        const uint32_t advance = getLe(bytes, at + 2, 4);
        std::memcpy(&g.advance, &advance, sizeof advance);
        g.offsetX = int16_t(uint16_t(getLe(bytes, at + 6, 2)));
        g.offsetY = int16_t(uint16_t(getLe(bytes, at + 8, 2)));
        g.width = int(getLe(bytes, at + 10, 2));
        g.height = int(getLe(bytes, at + 12, 2));
        g.firstRow = getLe(bytes, at + 14, 4);
        // Rows are padded to whole bytes: a glyph 9 wide and 10 high takes 2 * 10 = 20 bytes.
        const size_t rows = size_t(g.width + 7) / 8 * size_t(g.height);
        // find searches by halves and needs strictly rising codes, so a duplicate is refused as
        // well.
        if (i > 0 && g.code <= font.glyphs[i - 1].code) {
            error = "is a glyph file whose glyphs are out of order at " + std::to_string(i);
            return std::nullopt;
        }
        // firstRow is checked before it is subtracted, or the unsigned difference could wrap.
        // coverage relies on these bounds and does not check again.
        if (g.width > 4096 || g.height > 4096 || g.firstRow > bitsSize || rows > bitsSize - g.firstRow ||
            !std::isfinite(g.advance)) {
            error = "is a glyph file with glyph " + std::to_string(i) + " out of bounds";
            return std::nullopt;
        }
    }
    // `at` now stands just after the last record, and the length check left exactly bitsSize bytes
    // from there.
    font.bits.assign(bytes.begin() + std::ptrdiff_t(at), bytes.end());
    return font;
}

// Tells the two formats apart by their first bytes. For BDF, header values are gathered until the
// first STARTCHAR; from then on each glyph is built up line by line and stored when its BITMAP is
// reached.
std::optional<tBitmapFont> tBitmapFont::read(const std::string& bytes, int size, std::string& error) {
    if (bytes.compare(0, kCompactMagic.size(), kCompactMagic) == 0) return readCompact(bytes, size, error);
    tLines lines(bytes);
    std::string_view line;
    if (!lines.next(line) || !isKey(line, "STARTFONT")) {
        error = "is not a BDF font";
        return std::nullopt;
    }
    tBitmapFont font;
    long pointSize = 0, resolutionY = 72, pixelSize = 0, fontWidth = 0;
    long box[4] = {0, 0, 0, 0};
    // Negative means not given, since 0 is a possible measure; the bounding box then supplies it.
    long ascent = -1, descent = -1;
    bool inGlyphs = false;
    tBdfGlyph glyph;
    long code = -1;
    bool hasAdvance = false;

    while (lines.next(line)) {
        long value[4] = {0, 0, 0, 0};
        if (!inGlyphs) {
            if (isKey(line, "SIZE") && numbers(line, value, 3) == 3) {
                pointSize = value[0];
                resolutionY = value[2];
            } else if (isKey(line, "FONTBOUNDINGBOX")) {
                numbers(line, box, 4);
            } else if (isKey(line, "PIXEL_SIZE")) {
                numbers(line, &pixelSize, 1);
            } else if (isKey(line, "FONT_ASCENT")) {
                numbers(line, &ascent, 1);
            } else if (isKey(line, "FONT_DESCENT")) {
                numbers(line, &descent, 1);
            } else if (isKey(line, "DWIDTH")) {
                numbers(line, &fontWidth, 1);
            } else if (isKey(line, "STARTCHAR")) {
                // No `continue` follows for this line: it completes the header and then also
                // starts the first glyph below.
                inGlyphs = true;
            }
            if (!inGlyphs) continue;
            // The header is complete: the size decides whether the font is taken at all.
            if (pixelSize <= 0 && resolutionY > 0) pixelSize = std::lround(double(pointSize) * double(resolutionY) / 72.0);
            // Without PIXEL_SIZE the size comes from points and resolution: 12 points at 100 dots
            // per inch is 16.67, rounded to 17.
            if (pixelSize <= 0 || pixelSize > size) {
                error = "offers no pixel size at or below " + std::to_string(size);
                return std::nullopt;
            }
            // A box of 8 16 0 -4 gives ascent -4 + 16 = 12 and descent 4, so a line of 16.
            if (ascent < 0) ascent = box[1] + box[3];
            if (descent < 0) descent = -box[3];
            font.pixels = int(pixelSize);
            font.line = ascent + descent > 0 ? int(ascent + descent) : int(pixelSize);
        }
        if (isKey(line, "STARTCHAR")) {
            glyph = tBdfGlyph{};
            code = -1;
            hasAdvance = false;
        } else if (isKey(line, "ENCODING")) {
            // A glyph with no code stays at -1 and is dropped after its bitmap has been read.
            numbers(line, &code, 1);
        } else if (isKey(line, "DWIDTH")) {
            hasAdvance = numbers(line, value, 1) == 1;
            glyph.advance = float(value[0]);
        } else if (isKey(line, "BBX") && numbers(line, value, 4) == 4) {
            glyph.width = int(std::clamp(value[0], 0L, 4096L));
            glyph.height = int(std::clamp(value[1], 0L, 4096L));
            // With ascent 12, a bitmap 10 high whose bottom is at -2 has its top 8 above the
            // baseline, so offsetY is 12 - 8 = 4.
            glyph.offsetX = int(value[2]);
            // Offsets run from the pen at the top-left of the line down to the bitmap's top-left.
            glyph.offsetY = int(ascent - (value[3] + glyph.height));
        } else if (isKey(line, "BITMAP")) {
            const size_t rowBytes = size_t(glyph.width + 7) / 8;
            glyph.firstRow = font.bits.size();
            // Zeroed in advance, so short or missing rows come out blank.
            font.bits.resize(font.bits.size() + rowBytes * size_t(glyph.height), 0);
            bool inked = false;
            // Row lines are consumed here even at width 0, so that they do not reach the keyword
            // tests.
            for (int row = 0; row < glyph.height && lines.next(line); ++row) {
                uint8_t* out = font.bits.data() + glyph.firstRow + rowBytes * size_t(row);  // may be none: width 0
                // Two digits make one byte; digits beyond the row's width are ignored.
                for (size_t i = 0; i < rowBytes && 2 * i + 1 < line.size(); ++i) {
                    out[i] = uint8_t(hexDigit(line[2 * i]) << 4 | hexDigit(line[2 * i + 1]));
                    inked = inked || out[i] != 0;
                }
            }
            // Must run before the width is cleared below, because a blank glyph may still take its
            // advance from it.
            if (!hasAdvance) glyph.advance = float(fontWidth > 0 ? fontWidth : glyph.width);
            // Blank rows draw nothing; a glyph without ink keeps only its advance.
            if (!inked) {
                // This glyph's rows are the last in `bits`, so cutting back to firstRow removes
                // them and nothing else.
                font.bits.resize(glyph.firstRow);
                glyph.width = glyph.height = 0;
            }
            // Only codes that fit a char16_t are kept; for the others the bitmap space is given
            // back.
            if (code >= 0 && code <= 0xFFFF) {
                glyph.code = char16_t(code);
                font.glyphs.push_back(glyph);
            } else {
                font.bits.resize(glyph.firstRow);
            }
        }
    }
    if (!inGlyphs) {
        error = "holds no glyphs";
        return std::nullopt;
    }
    // The first of two glyphs for one character wins.
    std::stable_sort(font.glyphs.begin(), font.glyphs.end(),
                     [](const tBdfGlyph& a, const tBdfGlyph& b) { return a.code < b.code; });
    // unique keeps the first of each run, which the stable sort left in file order. Rows of
    // dropped glyphs stay in `bits`, so the other firstRow offsets remain valid.
    font.glyphs.erase(std::unique(font.glyphs.begin(), font.glyphs.end(),
                                  [](const tBdfGlyph& a, const tBdfGlyph& b) { return a.code == b.code; }),
                      font.glyphs.end());
    font.bits.shrink_to_fit();
    font.glyphs.shrink_to_fit();
    return font;
}

// The pointer leads into the font's own glyph list and lasts only as long as that list is
// unchanged; null means the font lacks the character.
const tBdfGlyph* tBitmapFont::find(char16_t code) const {
    auto it = std::lower_bound(glyphs.begin(), glyphs.end(), code,
                               [](const tBdfGlyph& glyph, char16_t c) { return glyph.code < c; });
    return it != glyphs.end() && it->code == code ? &*it : nullptr;
}

// Expands one bit per pixel to a byte of 255 or 0, leftmost pixel in the highest bit: column 10 is
// byte 1, mask 0x20. Bytes between the glyph's width and the stride are left alone, and a blank
// glyph writes nothing.
void tBitmapFont::coverage(const tBdfGlyph& glyph, uint8_t* out, size_t stride) const {
    const size_t rowBytes = size_t(glyph.width + 7) / 8;
    for (int row = 0; row < glyph.height; ++row) {
        const uint8_t* in = &bits[glyph.firstRow + rowBytes * size_t(row)];
        for (int col = 0; col < glyph.width; ++col)
            out[size_t(row) * stride + size_t(col)] = (in[col >> 3] & (0x80 >> (col & 7))) ? 255 : 0;
    }
}

// An empty result means no such glyph, which differs from a glyph whose advance is 0.
std::optional<float> tBdfGlyphSource::advance(char16_t c) const {
    const tBdfGlyph* glyph = font.find(c);
    return glyph ? std::optional<float>(glyph->advance) : std::nullopt;
}

// Fills in only the advance and offsets; the pixels come from coverage.
std::optional<tGlyph> tBdfGlyphSource::make(char16_t c) {
    const tBdfGlyph* source = font.find(c);
    if (!source) return std::nullopt;
    tGlyph glyph;
    glyph.advance = source->advance;
    glyph.offsetX = source->offsetX;
    glyph.offsetY = source->offsetY;
    return glyph;
}

// Fills pages in shelves, left to right and then downwards, without going back to an earlier shelf
// or page.
std::optional<tShelfPacker::tSpot> tShelfPacker::place(int width, int height) {
    // One spare pixel to the right and below keeps neighbours apart: after a 10 by 12 glyph at x
    // 0, the next on that shelf starts at 11.
    const int w = width + 1, h = height + 1;
    // Refused before any state changes, since even an empty page could not hold it.
    if (w > pageSize || h > pageSize) return std::nullopt;
    if (pages == 0 || penX + w > pageSize) {
        penX = 0;
        // The new shelf starts below the tallest glyph of the last one, so rowHeight is added
        // before it is cleared.
        penY += rowHeight;
        rowHeight = 0;
    }
    // Checked after the shelf change, because moving down may be what runs off the page.
    if (pages == 0 || penY + h > pageSize) {
        ++pages;
        penX = penY = rowHeight = 0;
    }
    const tSpot spot{pages - 1, penX, penY};
    penX += w;
    rowHeight = std::max(rowHeight, h);
    return spot;
}
