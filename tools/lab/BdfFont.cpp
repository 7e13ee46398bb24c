// Reads the metrics of a BDF bitmap font: which characters it has, their advances and the line height.
#include "tools/lab/BdfFont.h"
#include <sstream>
#include "stream/Streams.h"

namespace {

bool startsWith(const std::string& line, const char* word) {
    const std::string w(word);
    return line.compare(0, w.size(), w) == 0 && (line.size() == w.size() || line[w.size()] == ' ');
}

}  // namespace

std::optional<tFont> parseBdf(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || !startsWith(line, "STARTFONT")) return std::nullopt;

    tFont font;
    int ascent = -1, descent = -1, boxHeight = 0;
    int fontDwidth = 0;
    bool inChar = false, inBitmap = false;
    long encoding = -1;
    tGlyph glyph;
    bool hasDwidth = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (inBitmap) {
            if (line == "ENDCHAR") {
                inBitmap = inChar = false;
                if (encoding >= 0 && encoding <= 0xFFFF) {
                    if (!hasDwidth) glyph.advance = static_cast<float>(fontDwidth);
                    font.glyphs[static_cast<char16_t>(encoding)] = glyph;
                }
            }
            continue;
        }
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (!inChar) {
            if (key == "FONT_ASCENT") {
                words >> ascent;
            } else if (key == "FONT_DESCENT") {
                words >> descent;
            } else if (key == "FONTBOUNDINGBOX") {
                int boxWidth = 0;
                words >> boxWidth >> boxHeight;
            } else if (key == "DWIDTH") {
                words >> fontDwidth;
            } else if (key == "STARTCHAR") {
                inChar = true;
                encoding = -1;
                glyph = tGlyph{};
                hasDwidth = false;
            }
            continue;
        }
        if (key == "ENCODING") {
            words >> encoding;
        } else if (key == "DWIDTH") {
            words >> glyph.advance;
            hasDwidth = true;
        } else if (key == "BBX") {
            int w = 0, h = 0, xoff = 0, yoff = 0;
            words >> w >> h >> xoff >> yoff;
            glyph.offsetX = xoff;
            // Offsets are from the pen at the top-left of the line down to the image's top-left.
            glyph.offsetY = (ascent >= 0 ? ascent : h) - (yoff + h);
        } else if (key == "BITMAP") {
            inBitmap = true;
        } else if (key == "ENDCHAR") {
            inChar = false;
        }
    }
    if (font.glyphs.empty()) return std::nullopt;
    font.lineHeight = (ascent >= 0 && descent >= 0) ? ascent + descent : boxHeight;
    font.pixelSize = font.lineHeight;
    return font;
}

std::optional<tFont> loadBdf(const std::string& location) {
    const std::optional<std::string> text = readStream(location);
    if (!text) return std::nullopt;
    return parseBdf(*text);
}
