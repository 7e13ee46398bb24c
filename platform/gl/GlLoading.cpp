// Images and the font for the OpenGL layer: decoded now, uploaded when first drawn.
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

tFontRef tGlDrawLayer::loadFont(const std::string& location, int size, bool smooth) {
    std::string error = "cannot be read";
    std::optional<tFontPixels> pixels;
    if (const std::optional<std::string> bytes = readStream(location)) pixels = rasteriseFont(*bytes, size, error);
    if (!pixels) {
        std::fprintf(stderr, "veldrane: font \"%s\" %s; text will not be drawn\n", location.c_str(), error.c_str());
        return nullptr;
    }
    std::vector<std::shared_ptr<tGlTexture>> pages;
    for (std::vector<uint8_t>& coverage : pixels->pages) {
        auto page = std::make_shared<tGlTexture>();
        page->width = pixels->pageWidth;
        page->height = pixels->pageHeight;
        page->format = tGlTexture::tFormat::COVERAGE;
        page->filtered = smooth;
        page->pixels = std::move(coverage);
        pages.push_back(std::move(page));
    }
    auto result = std::make_shared<tFont>();
    result->pixelSize = pixels->pixelSize;
    result->lineHeight = pixels->lineHeight;
    const float pageW = float(pixels->pageWidth), pageH = float(pixels->pageHeight);
    for (const tGlyphPlacement& placement : pixels->glyphs) {
        tGlyph glyph;
        glyph.advance = placement.advance;
        glyph.offsetX = placement.offsetX;
        glyph.offsetY = placement.offsetY;
        if (placement.width > 0) {
            auto backend = std::make_shared<tGlImage>();
            backend->texture = pages[placement.page];
            backend->u0 = float(placement.x) / pageW;
            backend->v0 = float(placement.y) / pageH;
            backend->u1 = float(placement.x + placement.width) / pageW;
            backend->v1 = float(placement.y + placement.height) / pageH;
            glyph.image = std::make_shared<tImage>();
            glyph.image->width = placement.width;
            glyph.image->height = placement.height;
            glyph.image->location = location;
            glyph.image->backend = std::move(backend);
        }
        result->glyphs.emplace_hint(result->glyphs.end(), placement.code, std::move(glyph));
    }
    return result;
}
