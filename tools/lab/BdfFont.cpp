// The game's font read by the game's own BDF reader, with glyph metrics and no images, so the lab
// measures text exactly as the game lays it out.
#include "tools/lab/BdfFont.h"
#include "platform/font/BitmapFont.h"
#include "stream/Streams.h"
#include "ui/Layout.h"

namespace {

class tMetricsSource final : public tFont::tSource {
public:
    explicit tMetricsSource(tBitmapFont font) : font(std::move(font)) {}

    std::optional<float> advance(char16_t c) const override {
        const tBdfGlyph* glyph = font.find(c);
        return glyph ? std::optional<float>(glyph->advance) : std::nullopt;
    }

    std::optional<tGlyph> make(char16_t c) override {
        const tBdfGlyph* source = font.find(c);
        if (!source) return std::nullopt;
        tGlyph glyph;
        glyph.advance = source->advance;
        glyph.offsetX = source->offsetX;
        glyph.offsetY = source->offsetY;
        return glyph;
    }

private:
    const tBitmapFont font;
};

}  // namespace

std::optional<tFont> parseBdf(const std::string& text) {
    std::string error;
    std::optional<tBitmapFont> read = tBitmapFont::read(text, layout::kFontPixelSize, error);
    if (!read || read->glyphCount() == 0) return std::nullopt;
    tFont font;
    font.pixelSize = read->pixelSize();
    font.lineHeight = read->lineHeight();
    font.source = std::make_shared<tMetricsSource>(std::move(*read));
    return font;
}

std::optional<tFont> loadBdf(const std::string& location) {
    const std::optional<std::string> text = readStream(location);
    if (!text) return std::nullopt;
    return parseBdf(*text);
}
