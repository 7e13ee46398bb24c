// A font rasterised through FreeType at one pixel size, its glyphs packed into coverage pages.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct tGlyphPlacement {
    char16_t code = 0;
    float advance = 0.0f;
    int offsetX = 0, offsetY = 0;  // from the pen (top-left of the line) to the bitmap's top-left
    int width = 0, height = 0;     // 0 for a glyph without ink (a space)
    int page = 0, x = 0, y = 0;    // where its bitmap sits in the pages
};

struct tFontPixels {
    int pixelSize = 0;
    int lineHeight = 0;
    int pageWidth = 0, pageHeight = 0;
    std::vector<std::vector<uint8_t>> pages;  // one coverage byte a pixel, rows top first
    std::vector<tGlyphPlacement> glyphs;      // every character of the font in the 16-bit range
};

inline constexpr int kFontPageSize = 1024;

// Tries `size` and then each smaller pixel size until the font accepts one (a single-size
// bitmap font loads at its own size). On failure returns nothing and says why in `error`.
std::optional<tFontPixels> rasteriseFont(const std::string& bytes, int size, std::string& error);
