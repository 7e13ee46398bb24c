// Images and the font for the OpenGL layer: images decoded now and uploaded when first drawn,
// glyphs made when first drawn.
#include <cstdio>
#include "stream/Streams.h"
#include "platform/font/BitmapFont.h"
#include "platform/gl/GlDrawLayer.h"
#include "platform/image/PngImage.h"

tImageRef tGlDrawLayer::loadImage(const std::string& location, int flags) {
    std::string error;
    std::optional<tPixels> pixels = readImagePixels(location, (flags & IMAGE_MASKED) != 0, error);
    if (!pixels) {
        std::fprintf(stderr, "veldrane: image \"%s\" %s; it will not be drawn\n", location.c_str(), error.c_str());
        return nullptr;
    }
    auto texture = std::make_shared<tGlTexture>();
    texture->width = pixels->width;
    texture->height = pixels->height;
    texture->filtered = (flags & IMAGE_FILTERED) != 0;
    texture->opaque = true;
    for (size_t i = 3; i < pixels->rgba.size() && texture->opaque; i += 4) texture->opaque = pixels->rgba[i] == 255;
    texture->pixels = std::move(pixels->rgba);
    auto backend = std::make_shared<tGlImage>();
    backend->texture = std::move(texture);
    auto image = std::make_shared<tImage>();
    image->width = backend->texture->width;
    image->height = backend->texture->height;
    image->location = location;
    image->backend = std::move(backend);
    return image;
}

namespace {

// Glyph pages are added as the characters shown need them; one page holds some 700 glyphs of the
// game's font, more than a chapter uses.
constexpr int kGlyphPageSize = 512;

// Makes each glyph the first time it is asked for: its pixels go onto a glyph page, which is
// updated in place once it is a texture.
class tGlGlyphSource final : public tBdfGlyphSource {
public:
    tGlGlyphSource(tBitmapFont font, std::string location, bool smooth)
        : tBdfGlyphSource(std::move(font)), location(std::move(location)), smooth(smooth), packer(kGlyphPageSize) {}

    std::optional<tGlyph> make(char16_t c) override {
        std::optional<tGlyph> glyph = tBdfGlyphSource::make(c);
        const tBdfGlyph* source = font.find(c);
        if (!glyph || source->width == 0) return glyph;
        const std::optional<tShelfPacker::tSpot> spot = packer.place(source->width, source->height);
        if (!spot) return glyph;
        while (int(pages.size()) < packer.pageCount()) {
            auto page = std::make_shared<tGlTexture>();
            page->width = page->height = kGlyphPageSize;
            page->format = tGlTexture::tFormat::COVERAGE;
            page->filtered = smooth;
            pages.push_back(std::move(page));
        }
        coverage.resize(size_t(source->width) * size_t(source->height));
        font.coverage(*source, coverage.data(), size_t(source->width));
        pages[size_t(spot->page)]->write(spot->x, spot->y, source->width, source->height, coverage.data());

        auto backend = std::make_shared<tGlImage>();
        backend->texture = pages[size_t(spot->page)];
        const float size = float(kGlyphPageSize);
        backend->u0 = float(spot->x) / size;
        backend->v0 = float(spot->y) / size;
        backend->u1 = float(spot->x + source->width) / size;
        backend->v1 = float(spot->y + source->height) / size;
        glyph->image = std::make_shared<tImage>();
        glyph->image->width = source->width;
        glyph->image->height = source->height;
        glyph->image->location = location;
        glyph->image->backend = std::move(backend);
        return glyph;
    }

private:
    const std::string location;
    const bool smooth;
    tShelfPacker packer;
    std::vector<std::shared_ptr<tGlTexture>> pages;
    std::vector<uint8_t> coverage;  // one glyph's pixels on their way to its page
};

}  // namespace

tFontRef tGlDrawLayer::loadFont(const std::string& location, int size, bool smooth) {
    std::string error = "cannot be read";
    std::optional<tBitmapFont> font;
    if (const std::optional<std::string> bytes = readStream(location)) font = tBitmapFont::read(*bytes, size, error);
    if (!font) {
        std::fprintf(stderr, "veldrane: font \"%s\" %s; text will not be drawn\n", location.c_str(), error.c_str());
        return nullptr;
    }
    auto result = std::make_shared<tFont>();
    result->pixelSize = font->pixelSize();
    result->lineHeight = font->lineHeight();
    result->source = std::make_shared<tGlGlyphSource>(std::move(*font), location, smooth);
    return result;
}
