// Fuzzes BDF font loading: the game's one-pass reader with its glyph pixels, and the lab's own reader, on any text.
#include <cstdint>
#include <string>
#include <vector>
#include "platform/font/BitmapFont.h"
#include "tools/lab/BdfFont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto font = tBitmapFont::read(text, 10, error);
    if (!font && error.empty()) __builtin_trap();
    if (font) {
        for (char16_t code = 0; code < 256; ++code) {
            const tBdfGlyph* glyph = font->find(code);
            if (!glyph) continue;
            std::vector<uint8_t> pixels(size_t(glyph->width) * size_t(glyph->height));
            font->coverage(*glyph, pixels.data(), size_t(glyph->width));
        }
    }
    parseBdf(text);
    return 0;
}
