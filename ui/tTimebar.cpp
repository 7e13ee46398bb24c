// Time bar: the cursor, famine spans and route marks on the time line under the map.
#include "ui/tTimebar.h"

#include <cmath>
#include "ui/Paint.h"
#include "sim/Simulation.h"

namespace {
constexpr float kFlagWidth = 4.0f, kFlagHeight = 3.0f;
}  // namespace

bool tTimebar::isIn(int px, int py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }

float tTimebar::getOffset(int px) const {
    float t = static_cast<float>(px - x) / static_cast<float>(w);
    if (!(t >= 0.0f)) return 0.0f;  // also catches NaN
    return t > 1.0f ? 1.0f : t;
}

// Times are drawn on an inner scale 3 pixels in from the left edge and 5 narrower than the bar.
float tTimebar::xOf(float t) const { return static_cast<float>(x + 3) + static_cast<float>(w - 5) * t; }

float tTimebar::snappedOffset(int px, const std::vector<tTimeEdge>& edges) const {
    const tTimeEdge* nearest = nullptr;
    float best = kSnapPixels;
    for (const tTimeEdge& edge : edges) {
        const float distance = std::fabs(xOf(edge.time) - static_cast<float>(px));
        if (distance <= best && !(nearest && distance == best)) {
            nearest = &edge;
            best = distance;
        }
    }
    return nearest ? nearest->time : getOffset(px);
}

void tTimebar::draw(tDrawLayer& g, const tCatalogue& words, const tPalette& colors, float time, const tList<tFamine>& famines, const Simulation& sim,
                    const tArrow* grabbed, bool readout) const {
    const float innerX = xOf(0.0f);
    const float innerW = xOf(1.0f) - innerX;
    const float fx = static_cast<float>(x), fy = static_cast<float>(y), fh = static_cast<float>(h);
    const float t = time;

    g.beginStaticLayer();
    applyColor(g, colors.text);
    g.setAlpha(0.6f);
    g.setLineWidth(1.0f);
    drawFrame(g, fx - 1.0f, fy - 1.0f, static_cast<float>(w + 2), fh + 2.0f);
    g.endStaticLayer();

    g.setLineWidth(1.0f);
    g.setAlpha(1.0f);
    applyColor(g, colors.timeCursor);
    drawFrame(g, innerX, fy + 4.0f, innerW * t, fh - 7.0f);
    const float cursor = innerX + innerW * t;
    g.drawLine(cursor, fy - 5.0f, cursor, fy + 1.0f, true);
    g.drawLine(cursor, fy + fh - 1.0f, cursor, fy + fh + 5.0f, true);

    // A ruler under the bar at every tenth, longer at the half, for the tenths the conversations name.
    applyColor(g, colors.text);
    g.setAlpha(0.5f);
    for (int k = 1; k < 10; ++k) {
        const float tick = std::round(innerX + innerW * static_cast<float>(k) / 10.0f);
        g.drawLine(tick, fy + fh + 1.0f, tick, fy + fh + (k == 5 ? 4.0f : 3.0f), true);
    }

    applyColor(g, colors.famine);
    g.setAlpha(0.4f);
    for (const auto& famine : famines) {
        const float from = innerX + innerW * famine->start;
        g.drawRect(from, fy + 10.0f, innerX + innerW * famine->stop - from, fh - 20.0f);
    }

    g.setAlpha(0.8f);
    g.setLineWidth(1.0f);
    for (const auto& arrow : sim.allRoutes()) {
        const float endTime = sim.endTime(*arrow);
        if (!(endTime - arrow->startTime > 0.0f)) continue;
        // Marks are flagged poles, told apart from the famines' plain bands: the start's flag at the
        // top points into the past, the end's at the bottom points back toward the start.
        applyColor(g, colors.routeOpens);
        const float start = innerX + innerW * arrow->startTime;
        g.drawLine(start, fy, start, fy + fh, true);
        g.drawRect(start, fy, kFlagWidth, kFlagHeight);
        // A route that runs to the end of the time line has no end mark.
        if (endTime < 1.0f) {
            applyColor(g, colors.routeCloses);
            const float end = innerX + innerW * endTime;
            g.drawLine(end, fy, end, fy + fh, true);
            g.drawRect(end - kFlagWidth + 1.0f, fy + fh - kFlagHeight, kFlagWidth, kFlagHeight);
        }
    }

    if (const tArrow* arrow = grabbed) {
        g.setLineWidth(1.0f);
        applyColor(g, colors.text);
        const float middle = static_cast<float>(y + h / 2);
        const float end = std::trunc(innerX + innerW * sim.endTime(*arrow));
        g.drawLine(innerX + innerW * arrow->startTime, middle, end, middle, true);
    }

    // The bar's ends are named above it, where the readout goes: an end the readout would cover
    // is left to it.
    float readoutLeft = 0.0f, readoutRight = 0.0f;
    if (readout) {
        const tText said = cursorInWords(t, edgeAt(timeEdges(famines, sim), t), words);
        const float width = static_cast<float>(g.textWidth(said));
        readoutLeft = readoutX(cursor, width);
        readoutRight = readoutLeft + width;
        applyColor(g, colors.timeCursor);
        g.setAlpha(1.0f);
        g.drawText(said, readoutLeft, static_cast<float>(y) - 14.0f);
    }
    applyColor(g, colors.text);
    g.setAlpha(0.8f);
    const tText now = words.trc("bar end", "现在"), past = words.trc("bar end", "过去");
    const float nowRight = fx + static_cast<float>(g.textWidth(now)), pastLeft = static_cast<float>(x + w - g.textWidth(past));
    const auto covered = [&](float left, float right) { return readout && left < readoutRight + 4.0f && readoutLeft - 4.0f < right; };
    if (!covered(fx, nowRight)) g.drawText(now, fx, fy - 14.0f);
    if (!covered(pastLeft, static_cast<float>(x + w))) g.drawText(past, pastLeft, fy - 14.0f);
}

float tTimebar::readoutX(float cursor, float width) const {
    // Beside the cursor's upper tick, on whichever side has room.
    return cursor + 4.0f + width <= static_cast<float>(x + w) ? cursor + 4.0f : cursor - 4.0f - width;
}

tText timeInTenths(float t, const tCatalogue& words) {
    if (!(t > 0.0f)) return words.trc("time", "现在");
    if (t >= 1.0f) return words.trc("time", "过去");
    const float tenths = t * 10.0f;
    const int nearest = static_cast<int>(std::lround(tenths));
    // Only the very ends are 现在 and 过去; within two pixels of an inner tenth counts as on it.
    if (nearest == 0) return words.tr("不到一格");
    if (nearest == 10) return words.tr("近十格");
    const tText tenth = numeral(words, nearest);
    // TRANSLATORS: %s is a numeral from 1 to 9: a time exactly on that tenth of the time bar.
    if (std::fabs(tenths - static_cast<float>(nearest)) < 0.05f) return fill(words.tr("%s格"), {tenth});
    if (tenths < static_cast<float>(nearest)) return fill(words.tr("近%s格"), {tenth});
    return fill(words.tr("%s格多"), {tenth});
}

tText cursorInWords(float t, const tTimeEdge* edge, const tCatalogue& words) {
    const tText tenths = timeInTenths(t, words);
    if (!edge) return tenths;
    switch (edge->kind) {
    // TRANSLATORS: %s is the cursor's time in tenths; the cursor is exactly where a famine begins.
    case tTimeEdge::FAMINE_STARTS: return fill(words.tr("%s · 饥荒开始"), {tenths});
    // TRANSLATORS: the same, exactly where a famine ends.
    case tTimeEdge::FAMINE_ENDS: return fill(words.tr("%s · 饥荒结束"), {tenths});
    // TRANSLATORS: the same, exactly where one of the plan's routes opens.
    case tTimeEdge::ROUTE_OPENS: return fill(words.tr("%s · 路线开启"), {tenths});
    // TRANSLATORS: the same, exactly where one of the plan's routes closes.
    case tTimeEdge::ROUTE_CLOSES: return fill(words.tr("%s · 路线关闭"), {tenths});
    // The bar's ends are said by their own words, 现在 and 过去, and only there.
    default: return tenths;
    }
}

float steppedTime(float t, int hundredths) {
    if (hundredths == 0) return t;
    const int step = hundredths > 0 ? hundredths : -hundredths;
    // A cursor already on a step's mark (within float error) moves a whole step.
    const double marks = static_cast<double>(t) * 100.0 / step;
    const double next = hundredths > 0 ? std::floor(marks + 1e-3) + 1.0 : std::ceil(marks - 1e-3) - 1.0;
    const float stepped = static_cast<float>(next * step / 100.0);
    return stepped < 0.0f ? 0.0f : stepped > 1.0f ? 1.0f : stepped;
}
