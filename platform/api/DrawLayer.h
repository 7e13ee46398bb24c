// The 2-D drawing layer the game draws through: a 640x480 drawing space, one current state.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include "model/Text.h"

// An image the layer can draw. Pixel data lives in the backend; logic sees size and handle.
struct tImage {
    int width = 0, height = 0;
    float handleX = 0.0f, handleY = 0.0f;
    std::string location;       // where it was read from, for messages and recordings
    std::shared_ptr<void> backend;  // texture or pixels owned by the backend
};
using tImageRef = std::shared_ptr<tImage>;

struct tGlyph {
    tImageRef image;   // may be null (a space)
    float advance = 0.0f;
    int offsetX = 0, offsetY = 0;  // from the pen (top-left of the line) to the image's top-left
};

// A bitmap font at one pixel size. Its glyphs are all there from the start (a test fills them),
// or a backend's source makes each on first use, so a font of thousands of characters costs only
// those shown.
struct tFont {
    class tSource {
    public:
        virtual ~tSource() = default;
        // A character's advance, read from the font's metrics; nothing when the font lacks it.
        virtual std::optional<float> advance(char16_t c) const = 0;
        // The glyph with its image; nothing when the font lacks it.
        virtual std::optional<tGlyph> make(char16_t c) = 0;
    };

    int lineHeight = 0;
    int pixelSize = 0;
    // The glyphs made so far: a cache when there is a source, which is why lookups may add to it.
    mutable std::map<char16_t, tGlyph> glyphs;
    std::shared_ptr<tSource> source;

    // The character's glyph, made now on its first use; null when the font lacks it.
    const tGlyph* glyph(char16_t c) const {
        auto it = glyphs.find(c);
        if (it != glyphs.end()) return &it->second;
        if (!source) return nullptr;
        std::optional<tGlyph> made = source->make(c);
        return made ? &glyphs.emplace(c, std::move(*made)).first->second : nullptr;
    }
    // The character's advance without making its glyph; nothing when the font lacks it.
    std::optional<float> advance(char16_t c) const {
        auto it = glyphs.find(c);
        if (it != glyphs.end()) return it->second.advance;
        return source ? source->advance(c) : std::nullopt;
    }
    // The pen's travel over a text, in whole pixels, from the advances alone: nothing is made for a
    // text that is only measured. Characters the font lacks take no room.
    int textWidth(const tText& text) const {
        int width = 0;
        for (char16_t c : text)
            if (const std::optional<float> step = advance(c)) width = static_cast<int>(static_cast<float>(width) + *step);
        return width;
    }
    // Makes the glyphs of a text now, so that drawing it later makes none.
    void warm(const tText& text) const {
        for (char16_t c : text) glyph(c);
    }
};
using tFontRef = std::shared_ptr<tFont>;

enum class tBlend { ALPHA, LIGHT };

// Image flags: filtered = smoothed when scaled; masked = pure black transparent when no alpha.
enum tImageFlags : int { IMAGE_FILTERED = 1, IMAGE_MASKED = 2, IMAGE_DEFAULT = IMAGE_FILTERED | IMAGE_MASKED };

class tDrawLayer {
public:
    virtual ~tDrawLayer() = default;

    // Resources. A location that cannot be read or decoded gives null, after one line on stderr.
    virtual tImageRef loadImage(const std::string& location, int flags) = 0;
    // Tries pixel sizes from `size` downwards; null when the font cannot be read at all.
    virtual tFontRef loadFont(const std::string& location, int size, bool smooth) = 0;

    // Current state.
    virtual void setColor(int r, int g, int b) = 0;
    virtual void setAlpha(float alpha) = 0;
    virtual void setBlend(tBlend mode) = 0;
    virtual void setLineWidth(float width) = 0;
    virtual void setScale(float sx, float sy) = 0;
    virtual void setRotation(float degrees) = 0;
    virtual void setTransform(float degrees, float sx, float sy) = 0;
    virtual void getScale(float& sx, float& sy) const = 0;
    virtual void setHandle(const tImageRef& image, float hx, float hy) = 0;
    virtual void midHandle(const tImageRef& image) = 0;
    virtual void setFont(const tFontRef& font) = 0;
    virtual tFontRef getFont() const = 0;

    // Drawing. A null image draws nothing.
    virtual void drawImage(const tImageRef& image, float x, float y, int frame) = 0;
    virtual void tileImage(const tImageRef& image, float x, float y, int frame) = 0;
    virtual void drawLine(float x1, float y1, float x2, float y2, bool lastPixel) = 0;
    virtual void drawRect(float x, float y, float w, float h) = 0;
    virtual void drawText(const tText& text, float x, float y) = 0;
    virtual int textWidth(const tText& text) const = 0;

    // A static layer: what is drawn between these two calls is expected to stay the same from
    // frame to frame, so a backend may keep it as a picture and show that while the calls match
    // the last ones; the frame looks the same either way. Layers do not nest. A backend that keeps
    // no pictures draws the calls as they come.
    virtual void beginStaticLayer() {}
    virtual void endStaticLayer() {}

    // Frame control, used by the shell only.
    virtual void cls() = 0;
    virtual void flip() = 0;
};
