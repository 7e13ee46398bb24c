// What every screen paints with: the colours, the images and font loaded at start-up, and the
// small drawing helpers. Nothing here is global: a screen is given the assets when it is made and
// the drawing layer when it draws.
#pragma once
#include <array>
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

extern const std::array<tText, 21> chapterNumerals;

// Every image the game draws, in load order.
struct tImages {
    tImageRef arrow, cross, vesk, moru, grid, submit, end, cont, retry, exit, begin, bg, bg1,
        titletext, sys, both, our, other, undo, cursor, logo1, logotext, ing, claim, ingtext, redo, epilogue;
    int arrowImageWidth = 1;
};

// The images and the font, loaded once at start-up (tests make them up).
struct tAssets {
    tImages images;
    tFontRef font;
    int lineHeight() const { return font ? font->lineHeight : 0; }
};

void applyColor(tDrawLayer& g, const tColor& c);
// Rectangle outline as four lines, each with its last pixel: top, right, bottom, left.
void drawFrame(tDrawLayer& g, float x, float y, float width, float height);
void drawCursor(tDrawLayer& g, const tImages& images, float x, float y);
