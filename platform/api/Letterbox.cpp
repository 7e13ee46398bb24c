// Fitting the drawing space to the display: whole factors when they fill most of it, else exact fit.
#include "platform/api/Letterbox.h"
#include <algorithm>
#include <cmath>

// Fits a drawing space of fixed size onto a display and maps the pointer back through that fit.
// scaleOnDisplay gives the largest scale at which both sides fit, and 0 for an empty size. The
// layout choice compares such scales, while fitDrawingSpace turns one into a centred rectangle.
// mapPointer recomputes that rectangle from the same geometry, so pointing agrees with a picture
// placed by it.
double scaleOnDisplay(int displayWidth, int displayHeight, int spaceWidth, int spaceHeight) {
    if (displayWidth <= 0 || displayHeight <= 0 || spaceWidth <= 0 || spaceHeight <= 0) return 0.0;
    return std::min(double(displayWidth) / spaceWidth, double(displayHeight) / spaceHeight);
}

tScreenShape screenShapeFor(int cssWidth, int cssHeight) {
    const double desktop = scaleOnDisplay(cssWidth, cssHeight, kDrawingWidth, kDrawingHeight);
    // A scale of 0 means a size that is not known yet, which counts as the desktop.
    if (desktop >= 1.0 || desktop <= 0.0) return tScreenShape::DESKTOP;
    if (cssHeight > cssWidth) return tScreenShape::UPRIGHT;
    // At 800x400 the desktop's space scales by 0.83 and the small one by 0.99, so SMALL wins; at
    // 600x440 it is 0.92 against 0.74, so DESKTOP stays.
    return scaleOnDisplay(cssWidth, cssHeight, kSmallSpace.width, kSmallSpace.height) > desktop ? tScreenShape::SMALL
                                                                                                : tScreenShape::DESKTOP;
}

tLetterbox fitDrawingSpace(int displayWidth, int displayHeight, tScaling scaling, int spaceWidth, int spaceHeight) {
    tLetterbox box{0, 0, spaceWidth, spaceHeight, true};
    if (displayWidth <= 0 || displayHeight <= 0 || spaceWidth <= 0 || spaceHeight <= 0) return box;
    const double fit = scaleOnDisplay(displayWidth, displayHeight, spaceWidth, spaceHeight);
    const double whole = std::floor(fit);
    double scale = fit;
    // Below a factor of 1 even SHARP falls back to the exact fit. In AUTO, 1920x1080 fits 2.25
    // times and 2 / 2.25 = 0.89 is enough, giving 1280x960 at (320, 60); 1366x768 fits 1.6 times
    // and 1 / 1.6 = 0.63 is not, giving 1024x768.
    box.wholeFactor = whole >= 1.0 && (scaling == tScaling::SHARP || (scaling == tScaling::AUTO && whole / fit >= kWholeFactorShare));
    if (box.wholeFactor) scale = whole;
    box.width = std::max(1, int(std::lround(spaceWidth * scale)));
    box.height = std::max(1, int(std::lround(spaceHeight * scale)));
    box.x = (displayWidth - box.width) / 2;
    box.y = (displayHeight - box.height) / 2;
    return box;
}

void mapPointer(const tDisplayGeometry& display, float windowX, float windowY, float& drawX, float& drawY) {
    const tView& view = display.view;
    const tLetterbox box = fitDrawingSpace(display.drawableWidth, display.drawableHeight, display.scaling, view.width, view.height);
    float px = windowX, py = windowY;
    // The box is in drawable pixels, so window coordinates are converted first: with a 640 wide
    // window on a 1280 wide drawable, 320 becomes 640.
    if (display.windowWidth > 0 && display.windowWidth != display.drawableWidth)
        px = windowX * float(display.drawableWidth) / float(display.windowWidth);
    if (display.windowHeight > 0 && display.windowHeight != display.drawableHeight)
        py = windowY * float(display.drawableHeight) / float(display.windowHeight);
    // Kept in this shape so a filling display gives the plain ratio bit for bit.
    drawX = (px - float(box.x)) / float(box.width) * float(view.width);
    drawY = (py - float(box.y)) / float(box.height) * float(view.height);
    // The upper bound is the largest float below the view's width, so a pointer in the right bar
    // still falls inside the last column. The view's corner is added after the clamp, which works
    // from 0.
    drawX = std::clamp(drawX, 0.0f, std::nextafter(float(view.width), 0.0f)) + float(view.x);
    drawY = std::clamp(drawY, 0.0f, std::nextafter(float(view.height), 0.0f)) + float(view.y);
}
