// The game's font read by the game's own BDF reader, with glyph metrics and no images, so the lab
// measures text exactly as the game lays it out.
#include "tools/lab/BdfFont.h"
#include "platform/font/BitmapFont.h"
#include "stream/Streams.h"
#include "ui/Layout.h"

std::optional<tFont> parseBdf(const std::string& text) {
    std::string error;
    std::optional<tBitmapFont> read = tBitmapFont::read(text, layout::kFontPixelSize, error);
    if (!read || read->glyphCount() == 0) return std::nullopt;
    tFont font;
    font.pixelSize = read->pixelSize();
    font.lineHeight = read->lineHeight();
    font.source = std::make_shared<tBdfGlyphSource>(std::move(*read));
    return font;
}

std::optional<tFont> loadBdf(const std::string& location) {
    const std::optional<std::string> text = readStream(location);
    if (!text) return std::nullopt;
    return parseBdf(*text);
}
