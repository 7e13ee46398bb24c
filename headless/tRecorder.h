// A drawing layer for tests: records one text line per call so a test reads like the picture it checks.
#pragma once
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>
#include "platform/api/DrawLayer.h"

// A deterministic font: every character has a glyph of fixed advance except those in `missing`.
// Covers ASCII, general punctuation, CJK punctuation, CJK ideographs and full-width forms.
tFontRef makeTestFont(float advance = 12.0f, int lineHeight = 16, const std::u16string& missing = u"");

class tRecorder : public tDrawLayer {
public:
    // Log lines, e.g. "color 255 255 0", "line 203 379 605 379", "image gfx/cross.png 100 120",
    // "text 现在 204 420"; numbers are printed with %g.
    std::vector<std::string> log;

    // Sizes given to images whose file cannot be read (looked up by location, else the default).
    std::map<std::string, std::pair<int, int>> imageSizes;
    int defaultImageWidth = 32, defaultImageHeight = 32;
    // An image that can be read nowhere loads as null, as on a display (replays); otherwise it gets
    // the default size, so tests need no files.
    bool missingImagesAreNull = false;
    // Advance and line height of the font loadFont hands out.
    float fontAdvance = 12.0f;
    int fontLineHeight = 16;
    std::u16string fontMissing;

    // Off for long headless runs (replays), which need the layer's answers but not the lines.
    bool keepLog = true;

    // Current state, readable by tests.
    int r = 255, g = 255, b = 255;
    float alpha = 1.0f, lineWidth = 1.0f, rotation = 0.0f, scaleX = 1.0f, scaleY = 1.0f;
    tBlend blend = tBlend::ALPHA;
    tFontRef font;

    // An image of a given size that needs no file.
    static tImageRef makeImage(const std::string& location, int width, int height);

    void clear() { log.clear(); }
    // Whole log joined with newlines (for failure messages).
    std::string dump() const;
    bool contains(const std::string& line) const { return indexOf(line) >= 0; }
    // Index of the first line equal to `line` at or after `from`, or -1.
    int indexOf(const std::string& line, int from = 0) const;
    // Lines that start with `prefix` (e.g. "text ").
    std::vector<std::string> withPrefix(const std::string& prefix) const;
    int count(const std::string& line) const;
    // True when the given lines appear in this order (not necessarily adjacent).
    bool inOrder(const std::vector<std::string>& lines) const;

    tImageRef loadImage(const std::string& location, int flags) override;
    tFontRef loadFont(const std::string& location, int size, bool smooth) override;
    void setColor(int red, int green, int blue) override;
    void setAlpha(float a) override;
    void setBlend(tBlend mode) override;
    void setLineWidth(float width) override;
    void setScale(float sx, float sy) override;
    void setRotation(float degrees) override;
    void setTransform(float degrees, float sx, float sy) override;
    void getScale(float& sx, float& sy) const override;
    void setHandle(const tImageRef& image, float hx, float hy) override;
    void midHandle(const tImageRef& image) override;
    void setFont(const tFontRef& f) override;
    tFontRef getFont() const override { return font; }
    void drawImage(const tImageRef& image, float x, float y, int frame) override;
    void tileImage(const tImageRef& image, float x, float y, int frame) override;
    void drawLine(float x1, float y1, float x2, float y2, bool lastPixel) override;
    void drawRect(float x, float y, float w, float h) override;
    void drawText(const tText& text, float x, float y) override;
    int textWidth(const tText& text) const override;
    void cls() override;
    void flip() override;

private:
    void record(const std::string& line) {
        if (keepLog) log.push_back(line);
    }
};

// "%g" of each number, separated by spaces.
std::string formatNumbers(std::initializer_list<double> values);
