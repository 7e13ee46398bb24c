// Time bar: the cursor, famine spans and route marks on the time line under the map.
#include "ui/tTimebar.h"

#include <cmath>
#include "ui/Shared.h"

namespace {
constexpr float kFlagWidth = 4.0f, kFlagHeight = 3.0f;
}  // namespace

bool tTimebar::isIn(int px, int py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }

float tTimebar::getOffset(int px) const {
    float t = static_cast<float>(px - x) / static_cast<float>(w);
    if (!(t >= 0.0f)) return 0.0f;  // also catches NaN
    return t > 1.0f ? 1.0f : t;
}

void tTimebar::draw(float time, const tList<tFamine>& famines, const tList<tArrow>& routes,
                   const tArrowRef& grabbed, bool readout) {
    // Times are drawn on an inner scale 3 pixels in from the left edge and 5 narrower than the bar.
    const float innerX = static_cast<float>(x + 3);
    const float innerW = static_cast<float>(w - 5);
    const float fx = static_cast<float>(x), fy = static_cast<float>(y), fh = static_cast<float>(h);
    const float t = time;

    gfx().beginStaticLayer();
    applyColor(colorWhite);
    gfx().setAlpha(0.6f);
    gfx().setLineWidth(1.0f);
    drawFrame(fx - 1.0f, fy - 1.0f, static_cast<float>(w + 2), fh + 2.0f);

    applyColor(colorWhite);
    gfx().setAlpha(0.8f);
    gfx().setFont(shared.font);
    const tText past = u"过去";
    gfx().drawText(u"现在", fx, fy + fh + 10.0f);
    gfx().drawText(past, static_cast<float>(x + w - gfx().textWidth(past)), fy + fh + 10.0f);
    gfx().endStaticLayer();

    gfx().setLineWidth(1.0f);
    gfx().setAlpha(1.0f);
    applyColor(colorYellow);
    drawFrame(innerX, fy + 4.0f, innerW * t, fh - 7.0f);
    const float cursor = innerX + innerW * t;
    gfx().drawLine(cursor, fy - 5.0f, cursor, fy + 1.0f, true);
    gfx().drawLine(cursor, fy + fh - 1.0f, cursor, fy + fh + 5.0f, true);

    // A ruler under the bar at every tenth, longer at the half, for the tenths the conversations name.
    applyColor(colorWhite);
    gfx().setAlpha(0.5f);
    for (int k = 1; k < 10; ++k) {
        const float tick = std::round(innerX + innerW * static_cast<float>(k) / 10.0f);
        gfx().drawLine(tick, fy + fh + 2.0f, tick, fy + fh + (k == 5 ? 6.0f : 4.0f), true);
    }

    applyColor(colorGreen);
    gfx().setAlpha(0.4f);
    for (const auto& famine : famines) {
        const float from = innerX + innerW * famine->start;
        gfx().drawRect(from, fy + 10.0f, innerX + innerW * famine->stop - from, fh - 20.0f);
    }

    gfx().setAlpha(0.8f);
    gfx().setLineWidth(1.0f);
    for (const auto& arrow : routes) {
        if (!(arrow->length() > 0.0f)) continue;
        // Marks are flagged poles, told apart from the famines' plain bands: the start's flag at the
        // top points into the past, the end's at the bottom points back toward the start.
        applyColor(colorGreen);
        const float start = innerX + innerW * arrow->startTime;
        gfx().drawLine(start, fy, start, fy + fh, true);
        gfx().drawRect(start, fy, kFlagWidth, kFlagHeight);
        // A route that runs to the end of the time line has no end mark.
        if (arrow->endTime < 1.0f) {
            applyColor(colorMagenta);
            const float end = innerX + innerW * arrow->endTime;
            gfx().drawLine(end, fy, end, fy + fh, true);
            gfx().drawRect(end - kFlagWidth + 1.0f, fy + fh - kFlagHeight, kFlagWidth, kFlagHeight);
        }
    }

    if (const auto& arrow = grabbed) {
        gfx().setLineWidth(1.0f);
        applyColor(colorWhite);
        const float middle = static_cast<float>(y + h / 2);
        const float end = std::trunc(innerX + innerW * arrow->endTime);
        gfx().drawLine(innerX + innerW * arrow->startTime, middle, end, middle, true);
    }

    if (readout) drawReadout(t, cursor);
}

void tTimebar::drawReadout(float time, float cursor) const {
    // Above the bar beside the cursor's upper tick, on whichever side has room.
    gfx().setFont(shared.font);
    const tText words = timeInTenths(time);
    const float width = static_cast<float>(gfx().textWidth(words));
    const float left = cursor + 4.0f + width <= static_cast<float>(x + w) ? cursor + 4.0f : cursor - 4.0f - width;
    applyColor(colorYellow);
    gfx().setAlpha(1.0f);
    gfx().drawText(words, left, static_cast<float>(y) - 14.0f);
}

tText timeInTenths(float t) {
    if (!(t > 0.0f)) return u"现在";
    if (t >= 1.0f) return u"过去";
    const float tenths = t * 10.0f;
    const int nearest = static_cast<int>(std::lround(tenths));
    // Only the very ends are 现在 and 过去; within two pixels of an inner tenth counts as on it.
    if (nearest == 0) return u"不到一成";
    if (nearest == 10) return u"近十成";
    if (std::fabs(tenths - static_cast<float>(nearest)) < 0.05f) return chapterNumerals[nearest] + u"成";
    if (tenths < static_cast<float>(nearest)) return u"近" + chapterNumerals[nearest] + u"成";
    return chapterNumerals[nearest] + u"成多";
}
