// Recording drawing layer: one log line per call, plus the state the game reads back.
#include "headless/tRecorder.h"
#include <cmath>
#include <cstdio>
#include "stream/Streams.h"

// Each drawing call becomes one text line in `log` through `record`, while the colour, alpha,
// scale, rotation, blend and font are kept as fields for callers to read back. Numbers pass
// through formatNumbers, so tests can compare whole lines as strings. Image and font loads log
// their request and return objects built in memory by makeImage and makeTestFont. The queries
// search `log` only, so with keepLog off they find nothing new although the state still follows
// the calls.
std::string formatNumbers(std::initializer_list<double> values) {
    std::string out;
    char buf[32];
    for (double v : values) {
        // %g keeps six significant digits, so 0.45f, widened to 0.449999988, prints as "0.45", and
        // 1234567 prints as "1.23457e+06".
        std::snprintf(buf, sizeof buf, "%g", v == 0.0 ? 0.0 : v);  // never "-0"
        if (!out.empty()) out += ' ';
        out += buf;
    }
    return out;
}

tFontRef makeTestFont(float advance, int lineHeight, const std::u16string& missing) {
    auto font = std::make_shared<tFont>();
    font->lineHeight = lineHeight;
    font->pixelSize = lineHeight;
    // The image width drops the fraction while the glyph keeps it: an advance of 12.5 gives a 12
    // pixel image and still advances 12.5.
    auto glyphImage = tRecorder::makeImage("glyph", static_cast<int>(advance), lineHeight);
    auto add = [&](char16_t from, char16_t to) {
        // The counter is wider than char16_t, so even a range ending at 0xFFFF would finish
        // instead of wrapping to 0.
        for (char32_t c = from; c <= to; ++c) {
            // A missing character gets no entry at all, unlike the space, which has an entry with
            // an advance but no image.
            if (missing.find(static_cast<char16_t>(c)) != std::u16string::npos) continue;
            tGlyph glyph;
            glyph.image = c == u' ' ? nullptr : glyphImage;
            glyph.advance = advance;
            font->glyphs[static_cast<char16_t>(c)] = glyph;
        }
    };
    add(0x20, 0x7E);
    add(0x2000, 0x206F);
    add(0x3000, 0x303F);
    add(0x4E00, 0x9FFF);
    add(0xFF00, 0xFFEF);
    return font;
}

// Every call makes a new object, so a handle set on one image does not show on another made for
// the same location.
tImageRef tRecorder::makeImage(const std::string& location, int width, int height) {
    auto image = std::make_shared<tImage>();
    image->location = location;
    image->width = width;
    image->height = height;
    return image;
}

std::string tRecorder::dump() const {
    std::string out;
    for (const auto& line : log) out += line + "\n";
    return out;
}

// A negative `from` starts at 0, and one past the end finds nothing.
int tRecorder::indexOf(const std::string& line, int from) const {
    for (int i = from < 0 ? 0 : from; i < static_cast<int>(log.size()); ++i)
        if (log[i] == line) return i;
    return -1;
}

std::vector<std::string> tRecorder::withPrefix(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& line : log)
        if (line.compare(0, prefix.size(), prefix) == 0) out.push_back(line);
    return out;
}

int tRecorder::count(const std::string& line) const {
    int n = 0;
    for (const auto& l : log) n += l == line;
    return n;
}

// Stepping past each match makes every given line use up its own log entry: {"flip", "flip"} needs
// two flips. An empty list is true.
bool tRecorder::inOrder(const std::vector<std::string>& lines) const {
    int at = 0;
    for (const auto& line : lines) {
        at = indexOf(line, at);
        if (at < 0) return false;
        ++at;
    }
    return true;
}

// Width and height from a PNG's IHDR chunk, which always comes first.
static bool pngSize(const std::string& bytes, int& width, int& height) {
    // Byte 23 is the last one read below, hence the minimum of 24. On false, width and height are
    // left untouched, which lets loadImage keep its defaults.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0 || bytes.compare(12, 4, "IHDR") != 0) return false;
    // The casts stop a byte of 0x80 or more from being sign-extended where char is signed. Bytes
    // 00 00 02 80 give 2 * 256 + 128 = 640.
    auto be32 = [&](size_t at) {
        return static_cast<int>((static_cast<unsigned char>(bytes[at]) << 24) |
                                (static_cast<unsigned char>(bytes[at + 1]) << 16) |
                                (static_cast<unsigned char>(bytes[at + 2]) << 8) |
                                static_cast<unsigned char>(bytes[at + 3]));
    };
    width = be32(16);
    height = be32(20);
    return true;
}

tImageRef tRecorder::loadImage(const std::string& location, int flags) {
    record("loadimage " + location + " " + formatNumbers({static_cast<double>(flags)}));
    int width = defaultImageWidth, height = defaultImageHeight;
    // An entry in imageSizes wins even over a readable file, which is then not opened.
    auto sized = imageSizes.find(location);
    if (sized != imageSizes.end()) {
        width = sized->second.first;
        height = sized->second.second;
    } else if (auto bytes = readStream(location)) {
        // The result is ignored on purpose of the defaults: a readable file without a PNG header
        // still yields an image of default size, even when missingImagesAreNull is set.
        pngSize(*bytes, width, height);
    } else if (missingImagesAreNull) {
        return nullptr;
    }
    return makeImage(location, width, height);
}

// The location and size reach only the log line. The font is built from the font fields as they
// are now, so changing them affects later loads only, and it is not current until setFont.
tFontRef tRecorder::loadFont(const std::string& location, int size, bool smooth) {
    record("loadfont " + location + " " + formatNumbers({static_cast<double>(size), smooth ? 1.0 : 0.0}));
    return makeTestFont(fontAdvance, fontLineHeight, fontMissing);
}

void tRecorder::setColor(int red, int green, int blue) {
    // Both the fields and the log hold the clamped values: (300, -5, 128) logs "color 255 0 128".
    auto clamp = [](int v) { return v < 0 ? 0 : v > 255 ? 255 : v; };
    r = clamp(red);
    g = clamp(green);
    b = clamp(blue);
    record("color " + formatNumbers({double(r), double(g), double(b)}));
}

void tRecorder::setAlpha(float a) {
    alpha = a < 0.0f ? 0.0f : a > 1.0f ? 1.0f : a;
    record("alpha " + formatNumbers({alpha}));
}

void tRecorder::setBlend(tBlend mode) {
    blend = mode;
    record(mode == tBlend::LIGHT ? "blend light" : "blend alpha");
}

void tRecorder::setLineWidth(float width) {
    lineWidth = width;
    record("linewidth " + formatNumbers({width}));
}

void tRecorder::setScale(float sx, float sy) {
    scaleX = sx;
    scaleY = sy;
    record("scale " + formatNumbers({sx, sy}));
}

void tRecorder::setRotation(float degrees) {
    rotation = degrees;
    record("rotation " + formatNumbers({degrees}));
}

// Logs a single line, so a search for "rotation " or "scale " lines does not find changes made
// here, though the same fields are set.
void tRecorder::setTransform(float degrees, float sx, float sy) {
    rotation = degrees;
    scaleX = sx;
    scaleY = sy;
    record("transform " + formatNumbers({degrees, sx, sy}));
}

void tRecorder::getScale(float& sx, float& sy) const {
    sx = scaleX;
    sy = scaleY;
}

// The handle is stored in the image itself, so everyone holding this reference sees it. A null
// image is still logged, as "null".
void tRecorder::setHandle(const tImageRef& image, float hx, float hy) {
    if (image) {
        image->handleX = hx;
        image->handleY = hy;
    }
    record("handle " + (image ? image->location : "null") + " " + formatNumbers({hx, hy}));
}

void tRecorder::midHandle(const tImageRef& image) {
    if (image) {
        // Odd sizes give half pixels: a width of 33 puts the handle at 16.5.
        image->handleX = image->width * 0.5f;
        image->handleY = image->height * 0.5f;
    }
    record("midhandle " + (image ? image->location : "null"));
}

void tRecorder::setFont(const tFontRef& f) {
    font = f;
    record("font");
}

// A null image leaves no line, and the frame is not logged, so two frames of one image at the same
// place read alike.
void tRecorder::drawImage(const tImageRef& image, float x, float y, int frame) {
    (void)frame;
    if (!image) return;
    record("image " + image->location + " " + formatNumbers({x, y}));
}

void tRecorder::tileImage(const tImageRef& image, float x, float y, int frame) {
    (void)frame;
    if (!image) return;
    record("tile " + image->location + " " + formatNumbers({x, y}));
}

void tRecorder::drawLine(float x1, float y1, float x2, float y2, bool lastPixel) {
    (void)lastPixel;
    record("line " + formatNumbers({x1, y1, x2, y2}));
}

void tRecorder::drawRect(float x, float y, float w, float h) {
    record("rect " + formatNumbers({x, y, w, h}));
}

void tRecorder::drawText(const tText& text, float x, float y) {
    record("text " + toUtf8(text) + " " + formatNumbers({x, y}));
}

// Measuring adds no line to the log, and without a font every text is 0 wide.
int tRecorder::textWidth(const tText& text) const { return font ? font->textWidth(text) : 0; }

void tRecorder::cls() { record("cls"); }

void tRecorder::flip() { record("flip"); }
