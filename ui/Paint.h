// What every screen paints with: the colours, the images and font loaded at start-up, and the
// small drawing helpers. Nothing here is global: a screen is given the assets when it is made and
// the drawing layer when it draws.
#pragma once
#include <array>
#include "model/Catalogue.h"
#include "model/Language.h"
#include "model/Text.h"
#include "platform/api/DrawLayer.h"

struct tColor {
    int r, g, b;
};

inline constexpr tColor colorAmber{255, 200, 100};
inline constexpr tColor colorWhite{255, 255, 255};
inline constexpr tColor colorRed{255, 0, 0};
inline constexpr tColor colorBlue{0, 0, 255};
inline constexpr tColor colorGreen{0, 255, 0};
inline constexpr tColor colorBlack{0, 0, 0};
inline constexpr tColor colorMagenta{255, 0, 255};
inline constexpr tColor colorDarkBlue{30, 60, 120};
inline constexpr tColor colorBrown{120, 60, 30};
inline constexpr tColor colorYellow{255, 255, 0};
inline constexpr tColor colorTeal{30, 100, 120};
inline constexpr tColor colorCyan{0, 255, 255};
inline constexpr tColor colorLavender{120, 120, 255};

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

    int lineHeight() const { return font ? font->lineHeight : 0; }
    const tCatalogue& words() const { return wordsIn[static_cast<int>(language)]; }
    // The images of `chosen` take the place of the others; a language whose set was never loaded
    // (tests make up one set only) keeps the ones in use.
    void useLanguage(tLanguage chosen) {
        language = chosen;
        if (imagesIn[static_cast<int>(chosen)].cursor) images = imagesIn[static_cast<int>(chosen)];
    }
};

void applyColor(tDrawLayer& g, const tColor& c);
// Rectangle outline as four lines, each with its last pixel: top, right, bottom, left.
void drawFrame(tDrawLayer& g, float x, float y, float width, float height);
void drawCursor(tDrawLayer& g, const tImages& images, float x, float y);
