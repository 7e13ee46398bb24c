// The numerals and the small drawing helpers every screen uses.
#include "ui/Paint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The position in the table is the number itself, so the order must hold and numeral's upper limit
// of 20 must change with the length. The entries are lookup keys, turned into the player's words
// by numeral.
constexpr const char* kNumerals[] = {
    NC_("numeral", "零"),   NC_("numeral", "一"),   NC_("numeral", "二"),   NC_("numeral", "三"),
    NC_("numeral", "四"),   NC_("numeral", "五"),   NC_("numeral", "六"),   NC_("numeral", "七"),
    NC_("numeral", "八"),   NC_("numeral", "九"),   NC_("numeral", "十"),   NC_("numeral", "十一"),
    NC_("numeral", "十二"), NC_("numeral", "十三"), NC_("numeral", "十四"), NC_("numeral", "十五"),
    NC_("numeral", "十六"), NC_("numeral", "十七"), NC_("numeral", "十八"), NC_("numeral", "十九"),
    NC_("numeral", "二十")};

}  // namespace

// A number outside 0 to 20, such as -1 or 21, gets the word for zero instead of reading past the
// table.
tText numeral(const tCatalogue& words, int n) {
    return words.trc("numeral", kNumerals[n >= 0 && n <= 20 ? n : 0]);
}

void applyColor(tDrawLayer& g, const tColor& c) { g.setColor(c.r, c.g, c.b); }

const tColor& peopleColor(const tPalette& colors, int people) {
    return people == 1 ? colors.summer : people == 2 ? colors.outfolk : colors.bothPeoples;
}

void drawPeopleMark(tDrawLayer& g, int people, float x, float y, float half) {
    if (people != 2) return drawFrame(g, x - half, y - half, 2.0f * half, 2.0f * half);
    // A diamond with half-diagonal d has the area 2d², so d is half times √2 to match the square:
    // for a half of 3, d is about 4.24 and both areas are 36.
    const float d = half * std::numbers::sqrt2_v<float>;
    g.drawLine(x, y - d, x + d, y, true);
    g.drawLine(x + d, y, x, y + d, true);
    g.drawLine(x, y + d, x - d, y, true);
    g.drawLine(x - d, y, x, y - d, true);
}

void drawFrame(tDrawLayer& g, float x, float y, float width, float height) {
    g.drawLine(x, y, x + width, y, true);
    g.drawLine(x + width, y, x + width, y + height, true);
    g.drawLine(x + width, y + height, x, y + height, true);
    g.drawLine(x, y + height, x, y, true);
}

void drawHoldRing(tDrawLayer& g, const tPalette& colors, float x, float y, float share) {
    constexpr int kSegments = 32;
    constexpr float kRadius = 26.0f;
    // The clamp keeps the count within 0 to 32; a share of 0.5 lights 16 segments.
    const int lit = static_cast<int>(std::lround(std::clamp(share, 0.0f, 1.0f) * kSegments));
    g.setBlend(tBlend::ALPHA);
    applyColor(g, colors.accent);
    g.setLineWidth(3.0f);
    for (int k = 0; k < kSegments; ++k) {
        const float a0 = 2.0f * std::numbers::pi_v<float> * float(k) / kSegments,
                    a1 = 2.0f * std::numbers::pi_v<float> * float(k + 1) / kSegments;
        g.setAlpha(k < lit ? 0.95f : 0.3f);
        // Sine for x and minus cosine for y put angle 0 at the top and segment 8 at the right,
        // which makes the ring run clockwise.
        g.drawLine(x + kRadius * std::sin(a0), y - kRadius * std::cos(a0), x + kRadius * std::sin(a1),
                   y - kRadius * std::cos(a1), false);
    }
    g.setLineWidth(1.0f);
}

// Sets colour, alpha and blend itself, so the cursor looks the same whatever was drawn before it.
void drawCursor(tDrawLayer& g, const tImages& images, float x, float y) {
    applyColor(g, kImageAsMade);
    g.setAlpha(1.0f);
    g.setBlend(tBlend::LIGHT);
    g.drawImage(images.cursor, x, y, 0);
}
