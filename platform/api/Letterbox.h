// Where the 640x480 drawing space sits on a display of any size, and the pointer mapping through it.
#pragma once

inline constexpr int kDrawingWidth = 640;
inline constexpr int kDrawingHeight = 480;

// How the drawing space is scaled: by a whole factor while that fills most of the display, else to
// fit (AUTO); by whole factors only, sharp and letterboxed more (SHARP); to fit, smoothly (SMOOTH).
enum class tScaling { AUTO, SHARP, SMOOTH };

// The drawing space's rectangle on the display, in display pixels (y down), 4:3 kept.
struct tLetterbox {
    int x = 0, y = 0, width = kDrawingWidth, height = kDrawingHeight;
    bool wholeFactor = true;  // scaled by an integer: nearest filtering keeps the bitmap font sharp
};

// A whole factor is preferred while it keeps at least this share of the largest fitting size.
inline constexpr float kWholeFactorShare = 0.85f;

tLetterbox fitDrawingSpace(int displayWidth, int displayHeight, tScaling scaling = tScaling::AUTO);

// Window and drawable sizes differ on HiDPI screens; the pointer arrives in window coordinates.
struct tDisplayGeometry {
    int windowWidth = kDrawingWidth, windowHeight = kDrawingHeight;
    int drawableWidth = kDrawingWidth, drawableHeight = kDrawingHeight;
    tScaling scaling = tScaling::AUTO;
};

// The pointer in the drawing space, clamped to it so the drawn pointer never vanishes into a bar.
// With the drawing space filling the display this is exactly pointer / display size x 640 (480).
void mapPointer(const tDisplayGeometry& display, float windowX, float windowY, float& drawX, float& drawY);
