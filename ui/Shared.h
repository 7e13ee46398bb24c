// Application-wide shared state made at start-up: services, images, font, colours, numerals.
#pragma once
#include <array>
#include <string>
#include "model/Text.h"
#include "platform/api/DrawLayer.h"
#include "platform/api/Input.h"
#include "platform/api/MusicPlayer.h"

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

struct tShared {
    tDrawLayer* gfx = nullptr;
    tInput* input = nullptr;
    tMusicPlayer* music = nullptr;
    tImages images;
    tFontRef font;
    std::string currentMusicPath;
    int currentMusicChannel = -1;
};

// The one instance; the shell fills it at start-up, tests fill it with a recorder and a script.
extern tShared shared;

inline tDrawLayer& gfx() { return *shared.gfx; }
inline tInput& input() { return *shared.input; }

void applyColor(const tColor& c);
// Rectangle outline as four lines, each with its last pixel: top, right, bottom, left.
void drawFrame(float x, float y, float width, float height);
// Switches the background music unless that path is already current.
void playMusic(const std::string& path);
void drawCursor(float x, float y);
