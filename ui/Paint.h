// What every screen paints with: the colours, the images and font loaded at start-up, and the
// small drawing helpers. Nothing here is global: a screen is given the assets when it is made and
// the drawing layer when it draws.
#pragma once
#include <array>
#include "model/Catalogue.h"
#include "model/Language.h"
#include "model/Text.h"
#include "platform/api/DrawLayer.h"
#include "ui/Palette.h"

// The numeral of a chapter or of a tenth of the time bar (0 to 20) in the game's words: 五, or 5.
tText numeral(const tCatalogue& words, int n);

// Every image the game draws, in load order.
struct tImages {
    tImageRef arrow, cross, vesk, moru, grid, submit, end, cont, retry, exit, begin, bg, bg1,
        titletext, sys, both, our, other, undo, cursor, logo1, logotext, ing, claim, ingtext, redo, epilogue;
    int arrowImageWidth = 1;
};

// The images, the font and the game's words, loaded once at start-up (tests make them up). Both
// languages' lettered images and catalogues are kept, so the title's language control loads nothing.
struct tAssets {
    tImages images;  // those of `language`
    tFontRef font;
    tLanguage language = tLanguage::zh;
    std::array<tImages, kLanguageCount> imagesIn;
    // The game's own text in each language; Chinese's is empty (every text as written).
    std::array<tCatalogue, kLanguageCount> wordsIn;
    // The colours every screen draws with; the player's preset takes effect on the next frame.
    const tPalette* palette = &paletteOf(tPaletteId::STANDARD);

    int lineHeight() const { return font ? font->lineHeight : 0; }
    const tCatalogue& words() const { return wordsIn[static_cast<int>(language)]; }
    const tPalette& colors() const { return *palette; }
    void usePalette(tPaletteId chosen) { palette = &paletteOf(chosen); }
    // The images of `chosen` take the place of the others; a language whose set was never loaded
    // (tests make up one set only) keeps the ones in use.
    void useLanguage(tLanguage chosen) {
        language = chosen;
        if (imagesIn[static_cast<int>(chosen)].cursor) images = imagesIn[static_cast<int>(chosen)];
    }
};

void applyColor(tDrawLayer& g, const tColor& c);
// A people's own colour (1 夏族, 2 外族; anything else is both peoples').
const tColor& peopleColor(const tPalette& colors, int people);
// A people's mark, the channel beside its colour that reads in grayscale: 夏族 a square, 外族 a
// diamond of the same area, centred on (x, y); `half` is the square's half side.
void drawPeopleMark(tDrawLayer& g, int people, float x, float y, float half);
// Rectangle outline as four lines, each with its last pixel: top, right, bottom, left.
void drawFrame(tDrawLayer& g, float x, float y, float width, float height);
void drawCursor(tDrawLayer& g, const tImages& images, float x, float y);
// Round a finger held still, the ring that fills clockwise from the top as the hold nears a long
// press (`share` 0 to 1): faint whole, bright as far as it has come. Large enough to show past a fingertip.
void drawHoldRing(tDrawLayer& g, const tPalette& colors, float x, float y, float share);
