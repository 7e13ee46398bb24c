// A portrait beside a framed text box revealed one character at a time.
#pragma once
#include <span>
#include <vector>
#include "model/Text.h"
#include "platform/api/DrawLayer.h"
#include "ui/Layout.h"
#include "ui/LineBreak.h"
#include "ui/Palette.h"

struct tDialogBox {
    tImageRef avatar;
    int x = 0, y = 0;
    int textAreaW = layout::kDialogTextWidth;
    float textLineInterval = 1.2f;
    tText Text;
    int revealed = 0;  // characters of Text shown so far
    int textDelay = 2;
    // Frames a character takes to appear (a line feed ten times as long); 0: the text comes whole.
    int framesPerCharacter = 2;
    int textTime = 0;
    int inner = layout::kDialogInner;
    int avatarAlign = 0;
    tText outputText;
    bool visible = true;
    // The last chapter's drawing: one speaker, portrait centred above the box.
    bool aloneCentred = false;
    // Words no line may split: the chapter's city names and the words it marks.
    std::vector<tText> keepTogether;
    // The text's lines, laid out when it changes rather than at every frame.
    tWrapCache lines;

    void setText(const tText& text);
    void update();
    // Shows the whole text at once, as if typing had finished.
    void revealAll();
    void setVisible(bool v) { visible = v; }
    bool isIdle() const;
    void draw(tDrawLayer& g, const tPalette& colors) const;
    void drawAloneCentred(tDrawLayer& g, const tPalette& colors) const;
};

// The height of the block a whole text wraps into, as drawWrappedText draws it.
float wrappedTextHeight(const tFont& font, const tText& text, int width, float lineInterval,
                        std::span<const tText> keepTogether = {});
// Draws the first `shown` characters of text glyph by glyph, in the lines the whole text wraps into
// (see LineBreak.h); returns the height of the drawn block.
float drawWrappedText(tDrawLayer& g, const tText& text, float x, float y, int width, float lineInterval,
                      std::size_t shown = tText::npos, std::span<const tText> keepTogether = {});
// The same in the lines `cache` holds for the text (laid out again only when something changed).
float drawWrappedText(tDrawLayer& g, const tWrapCache& cache, const tText& text, float x, float y, int width,
                      float lineInterval, std::size_t shown, std::span<const tText> keepTogether);
// The height of the block, in the lines `cache` holds.
float wrappedTextHeight(const tWrapCache& cache, const tFont& font, const tText& text, int width, float lineInterval,
                        std::span<const tText> keepTogether);
