// Dialogue box: typewriter reveal of a line beside a portrait, and the wrapped-text routine it uses.
#include "ui/tDialogBox.h"

#include <algorithm>
#include "ui/Paint.h"
#include "ui/LineBreak.h"

void tDialogBox::setText(const tText& text) {
    Text = text;
    revealed = 0;
    textTime = 0;
    outputText.clear();
}

void tDialogBox::update() {
    // Also keeps an empty text away from the index into Text below.
    if (revealed >= static_cast<int>(Text.size())) return;
    if (framesPerCharacter <= 0) return revealAll();
    ++textTime;
    // With a delay of 2, the first call only counts and the second reveals a character; after a
    // line feed the wait is 20 calls.
    if (textTime < textDelay) return;
    textTime = 0;
    ++revealed;
    outputText = Text.substr(0, revealed);
    // A line feed is a pause for reading; the delay carries over into the next text on purpose.
    textDelay = Text[revealed - 1] == u'\n' ? 10 * framesPerCharacter : framesPerCharacter;
}

void tDialogBox::revealAll() {
    revealed = static_cast<int>(Text.size());
    outputText = Text;
    textTime = 0;
    // Leaves the same delay that update would after the last character, so the next text starts
    // alike whether this one was typed out or skipped. The empty check must come first, since
    // back() needs a character.
    textDelay = !Text.empty() && Text.back() == u'\n' ? 10 * framesPerCharacter : framesPerCharacter;
}

bool tDialogBox::isIdle() const { return Text.empty() || revealed >= static_cast<int>(Text.size()); }

// The revealed text and its frame; the frame grows with the text.
static void drawTextAndFrame(tDrawLayer& g, const tDialogBox& box) {
    // The text goes first because its height sizes the frame. Only the count of outputText is
    // passed; the characters and the line breaks come from the whole Text.
    const int blockHeight = static_cast<int>(drawWrappedText(g, box.lines, box.Text, static_cast<float>(box.x + box.inner),
                                                             static_cast<float>(box.y + box.inner), box.textAreaW,
                                                             box.textLineInterval, box.outputText.size(),
                                                             box.keepTogether));
    g.setLineWidth(2.0f);
    g.setAlpha(0.4f);
    // With textAreaW 300 and inner 10 the frame is 330 wide: 10 before the text and 20 past the
    // wrap width.
    drawFrame(g, static_cast<float>(box.x), static_cast<float>(box.y), static_cast<float>(box.textAreaW + 3 * box.inner),
              static_cast<float>(blockHeight + 2 * box.inner));
    g.setAlpha(1.0f);
}

void tDialogBox::draw(tDrawLayer& g, const tPalette& colors) const {
    if (!visible) return;
    if (aloneCentred) return drawAloneCentred(g, colors);
    applyColor(g, kImageAsMade);
    g.setBlend(tBlend::LIGHT);
    g.setAlpha(1.0f);
    int avatarWidth = avatar ? avatar->width : 0;
    // On the left the portrait ends 5 pixels before the box. On the right it starts 20 - inner
    // pixels past the frame, whose width holds three inners, so a larger inner narrows that gap.
    float avatarX = avatarAlign ? static_cast<float>(x - avatarWidth - 5)
                                : static_cast<float>(x + textAreaW + 2 * inner + 20);
    g.drawImage(avatar, avatarX, static_cast<float>(y), 0);
    // The portrait shows before any text does. Without this return an empty frame would appear, as
    // the height is one line even with no characters shown.
    if (outputText.empty()) return;
    applyColor(g, colors.text);
    drawTextAndFrame(g, *this);
}

void tDialogBox::drawAloneCentred(tDrawLayer& g, const tPalette& colors) const {
    // Unlike in draw, the portrait takes the speaker colour here.
    applyColor(g, colors.speaker);
    g.setBlend(tBlend::LIGHT);
    g.setAlpha(1.0f);
    int avatarWidth = avatar ? avatar->width : 0;
    int avatarHeight = avatar ? avatar->height : 0;
    // Centred on the text area, not on the wider frame: x 100, width 300 and a portrait 80 wide
    // put it at 210. A portrait wider than the area sticks out on both sides.
    g.drawImage(avatar, static_cast<float>(x + (textAreaW - avatarWidth) / 2),
                    static_cast<float>(y - avatarHeight - 20), 0);
    if (outputText.empty()) return;
    applyColor(g, colors.text);
    drawTextAndFrame(g, *this);
}

namespace {

float blockHeight(const std::vector<std::size_t>& starts, const tText& text, float lineHeight, float lineInterval) {
    // Every line but the first starts a line interval lower; a line feed ending the text starts none.
    float cy = 0.0f;
    // Starts 0, 5 and 9 with line height 20 and interval 1.2 give 2 * 24 + 20 = 68 for a text of
    // 12 characters, but 44 for one of 9, whose last start lies at its end.
    for (std::size_t line = 1; line < starts.size(); ++line)
        if (starts[line] < text.size()) cy += lineInterval * lineHeight;
    return cy + lineHeight;
}

float drawInLines(tDrawLayer& g, const tFont& font, const std::vector<std::size_t>& starts, const tText& text, float x,
                  float y, float lineInterval, std::size_t shown) {
    float sx = 1.0f, sy = 1.0f;
    // The pen (cx, cy) moves in the font's own pixels; the layer's scale is applied only where a
    // glyph is placed.
    g.getScale(sx, sy);
    const float lineHeight = static_cast<float>(font.lineHeight);
    // The default npos is cut to the text's length here.
    const std::size_t end = std::min(shown, text.size());
    float cy = 0.0f;
    std::size_t line = 0;
    float cx = 0.0f;
    for (std::size_t i = 0; i < end; ++i) {
        // Starts must ascend, since they are matched by equality: one already passed would never
        // match and would block every later break. The loop lets several starts at one index each
        // move down a line.
        while (line + 1 < starts.size() && starts[line + 1] == i) {
            ++line;
            cx = 0.0f;
            cy += lineInterval * lineHeight;
        }
        const tGlyph* glyph = font.glyph(text[i]);
        // A character the font lacks takes no room, yet the line step above has already run, so a
        // line may begin with it.
        if (!glyph) continue;
        // A glyph without an image still moves the pen.
        if (glyph->image)
            g.drawImage(glyph->image, x + (cx + static_cast<float>(glyph->offsetX)) * sx,
                        y + (cy + static_cast<float>(glyph->offsetY)) * sy, 0);
        cx += glyph->advance;
    }
    // Counts the lines reached so far, so the frame grows while typing; once the whole text is
    // shown it equals blockHeight.
    return cy + lineHeight;
}

}  // namespace

// Measures without a draw layer; the result fits the drawing only if this font is the one set on
// the layer.
float wrappedTextHeight(const tFont& font, const tText& text, int width, float lineInterval,
                        std::span<const tText> keepTogether) {
    return blockHeight(wrapLineStarts(text, font, static_cast<float>(width), keepTogether), text,
                       static_cast<float>(font.lineHeight), lineInterval);
}

float wrappedTextHeight(const tWrapCache& cache, const tFont& font, const tText& text, int width, float lineInterval,
                        std::span<const tText> keepTogether) {
    return blockHeight(cache.starts(text, font, static_cast<float>(width), keepTogether), text,
                       static_cast<float>(font.lineHeight), lineInterval);
}

float drawWrappedText(tDrawLayer& g, const tText& text, float x, float y, int width, float lineInterval, std::size_t shown,
                      std::span<const tText> keepTogether) {
    const tFontRef font = g.getFont();
    // Without a font nothing is drawn and the height is 0.
    if (!font) return 0.0f;
    // Lines come from the whole text, so a line does not change as more of it is revealed.
    return drawInLines(g, *font, wrapLineStarts(text, *font, static_cast<float>(width), keepTogether), text, x, y,
                       lineInterval, shown);
}

// drawTextAndFrame comes here at every draw. While a line is typed only `shown` grows, so the same
// starts serve throughout.
float drawWrappedText(tDrawLayer& g, const tWrapCache& cache, const tText& text, float x, float y, int width,
                      float lineInterval, std::size_t shown, std::span<const tText> keepTogether) {
    const tFontRef font = g.getFont();
    if (!font) return 0.0f;
    return drawInLines(g, *font, cache.starts(text, *font, static_cast<float>(width), keepTogether), text, x, y,
                       lineInterval, shown);
}
