// Fitting the drawing space to the display: whole factors when they fill most of it, else exact fit.
#include "platform/api/Letterbox.h"
#include <algorithm>
#include <cmath>

tLetterbox fitDrawingSpace(int displayWidth, int displayHeight, tScaling scaling) {
    tLetterbox box;
    if (displayWidth <= 0 || displayHeight <= 0) return box;
    const double fit = std::min(double(displayWidth) / kDrawingWidth, double(displayHeight) / kDrawingHeight);
    const double whole = std::floor(fit);
    double scale = fit;
    box.wholeFactor = whole >= 1.0 && (scaling == tScaling::SHARP || (scaling == tScaling::AUTO && whole / fit >= kWholeFactorShare));
    if (box.wholeFactor) scale = whole;
    box.width = std::max(1, int(std::lround(kDrawingWidth * scale)));
    box.height = std::max(1, int(std::lround(kDrawingHeight * scale)));
    box.x = (displayWidth - box.width) / 2;
    box.y = (displayHeight - box.height) / 2;
    return box;
}

void mapPointer(const tDisplayGeometry& display, float windowX, float windowY, float& drawX, float& drawY) {
    const tLetterbox box = fitDrawingSpace(display.drawableWidth, display.drawableHeight, display.scaling);
    float px = windowX, py = windowY;
    if (display.windowWidth > 0 && display.windowWidth != display.drawableWidth)
        px = windowX * float(display.drawableWidth) / float(display.windowWidth);
    if (display.windowHeight > 0 && display.windowHeight != display.drawableHeight)
        py = windowY * float(display.drawableHeight) / float(display.windowHeight);
    // Kept in this shape so a filling display gives the plain ratio bit for bit.
    drawX = (px - float(box.x)) / float(box.width) * 640.0f;
    drawY = (py - float(box.y)) / float(box.height) * 480.0f;
    drawX = std::clamp(drawX, 0.0f, std::nextafter(640.0f, 0.0f));
    drawY = std::clamp(drawY, 0.0f, std::nextafter(480.0f, 0.0f));
}
