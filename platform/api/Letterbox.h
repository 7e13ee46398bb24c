// Where the drawing space sits on a display of any size, and the pointer mapping through it.
#pragma once

inline constexpr int kDrawingWidth = 640;
inline constexpr int kDrawingHeight = 480;

// The display's shape, which picks the layout: the desktop's 640x480; a small wide screen (a phone
// held sideways, a small window), drawn in a wider, lower space so that type and targets come out
// larger; a small screen held upright, which only asks to be turned.
enum class tScreenShape { DESKTOP, SMALL, UPRIGHT };
inline constexpr int kScreenShapeCount = 3;

// A rectangle of the game's drawing coordinates shown on the whole display: its size is the
// drawing space's, its corner where that space starts in the game's coordinates.
struct tView {
    int x = 0, y = 0, width = kDrawingWidth, height = kDrawingHeight;
    bool operator==(const tView&) const = default;
};
// Each shape's drawing space, at the origin.
inline constexpr tView kSmallSpace{0, 0, 806, 374};
inline constexpr tView kUprightSpace{0, 0, 320, 600};
constexpr tView drawingSpaceOf(tScreenShape shape) {
    return shape == tScreenShape::SMALL ? kSmallSpace : shape == tScreenShape::UPRIGHT ? kUprightSpace : tView{};
}

// The shape of a display of this size in CSS pixels (window points): the desktop's while its
// 640x480 fits at one pixel a point or more; smaller than that, upright when taller than wide,
// else small when the small space comes out larger than the desktop's would.
tScreenShape screenShapeFor(int cssWidth, int cssHeight);

// How the drawing space is scaled: by a whole factor while that fills most of the display, else to
// fit (AUTO); by whole factors only, sharp and letterboxed more (SHARP); to fit, smoothly (SMOOTH).
enum class tScaling { AUTO, SHARP, SMOOTH };

// The drawing space's rectangle on the display, in display pixels (y down), its aspect kept.
struct tLetterbox {
    int x = 0, y = 0, width = kDrawingWidth, height = kDrawingHeight;
    bool wholeFactor = true;  // scaled by an integer: nearest filtering keeps the bitmap font sharp
};

// A whole factor is preferred while it keeps at least this share of the largest fitting size.
inline constexpr float kWholeFactorShare = 0.85f;

tLetterbox fitDrawingSpace(int displayWidth, int displayHeight, tScaling scaling = tScaling::AUTO,
                           int spaceWidth = kDrawingWidth, int spaceHeight = kDrawingHeight);
// Display pixels (CSS pixels for a display measured in them) per drawing-space pixel.
double scaleOnDisplay(int displayWidth, int displayHeight, int spaceWidth, int spaceHeight);

// Window and drawable sizes differ on HiDPI screens; the pointer arrives in window coordinates.
struct tDisplayGeometry {
    int windowWidth = kDrawingWidth, windowHeight = kDrawingHeight;
    int drawableWidth = kDrawingWidth, drawableHeight = kDrawingHeight;
    tScaling scaling = tScaling::AUTO;
    // What the game shows on the display.
    tView view;
};

// The pointer in the game's coordinates through the view, clamped to it so the drawn pointer never
// vanishes into a bar. With the 640x480 view filling the display this is exactly pointer / display
// size x 640 (480).
void mapPointer(const tDisplayGeometry& display, float windowX, float windowY, float& drawX, float& drawY);
