// The pinned city's plot: both peoples over all slices, the time cursor and the targets' thresholds.
#include "ui/tPopulationPlot.h"

#include <algorithm>
#include <cmath>
#include "ui/Paint.h"
#include "ui/tTimebar.h"

namespace {

// Amounts the plot can place: a negative or undefined amount sits on the baseline.
float plotted(float amount) { return std::isfinite(amount) && amount > 0.0f ? amount : 0.0f; }

// Cities whose cross or name lies under the box.
int citiesUnder(const tLevel& level, const tPopulationPlot::tBox& box) {
    int count = 0;
    for (const auto& city : level.cities) {
        if (!city) continue;
        const bool across = city->x + 10.0f >= box.x && city->x - 10.0f <= box.x + box.w;
        const bool along = city->y + 10.0f >= box.y && city->y - 20.0f <= box.y + box.h;
        if (across && along) ++count;
    }
    return count;
}

// A threshold: one pixel in three, so it reads apart from the dashed curve of 外族.
void dottedLine(tDrawLayer& g, float x1, float x2, float y) {
    for (float x = x1; x < x2; x += 3.0f) g.drawRect(x, y, 1.0f, 1.0f);
}

// Draws the polyline's dashes from `phase` (how far into the dash pattern it starts) and returns
// the phase where it ends, so the pattern runs on unbroken over the next piece.
float dashedPiece(tDrawLayer& g, float x1, float y1, float x2, float y2, float phase) {
    constexpr float kDash = 5.0f, kPeriod = 8.0f;
    const float length = std::hypot(x2 - x1, y2 - y1);
    if (!(length > 0.0f)) return phase;
    float at = 0.0f;
    while (at < length) {
        const float inPeriod = std::fmod(phase + at, kPeriod);
        const float runs = inPeriod < kDash ? kDash - inPeriod : kPeriod - inPeriod;
        const float until = std::min(length, at + runs);
        if (inPeriod < kDash) {
            const float a = at / length, b = until / length;
            g.drawLine(x1 + (x2 - x1) * a, y1 + (y2 - y1) * a, x1 + (x2 - x1) * b, y1 + (y2 - y1) * b, true);
        }
        at = until;
    }
    return std::fmod(phase + length, kPeriod);
}

}  // namespace

tPopulationPlot::tBox tPopulationPlot::placement(const tLevel& level, const tTimebar& timebar, const tCity* pinned) {
    // Above the map's lower frame line, or above the time bar where that runs across the map.
    const float mapBottom = std::min(kMapBottom, float(timebar.y) - 6.0f);
    const tBox bottom{float(timebar.x), mapBottom - kMargin - kHeight, float(timebar.w), kHeight};
    const tBox top{float(timebar.x), kMargin, float(timebar.w), kHeight};
    // The city plotted stays in sight, its marker and name too (a margin of a marker's size).
    auto covers = [pinned](const tBox& box) {
        constexpr float kAround = 16.0f;
        return pinned && pinned->x >= box.x - kAround && pinned->x <= box.x + box.w + kAround &&
               pinned->y >= box.y - kAround && pinned->y <= box.y + box.h + kAround;
    };
    if (covers(top) != covers(bottom)) return covers(top) ? bottom : top;
    return citiesUnder(level, top) < citiesUnder(level, bottom) ? top : bottom;
}

tPopulationPlot::tBox tPopulationPlot::curveArea(const tBox& box) {
    return {box.x, box.y + kTitleHeight, box.w, box.h - kTitleHeight - kMargin};
}

bool tPopulationPlot::marksTarget(const tWinCond& target, int cityNumber) {
    return target.cityId == cityNumber && (target.peopleId == 1 || target.peopleId == 2);
}

float tPopulationPlot::scaleTop(tHistory history) {
    float top = 0.000001f;
    for (const tPopulation& population : history) top = std::max({top, plotted(population.a), plotted(population.b)});
    return top;
}

void tPopulationPlot::draw(tDrawLayer& g, const tCatalogue& words, const tPalette& colors, const tLevel& level, int cityNumber, tHistory history, const tTimebar& timebar,
                           float time, float pointerX, float pointerY, bool faint) const {
    const tCityRef city = level.city(cityNumber);
    if (!city) return;
    const tBox box = placement(level, timebar, city.get());
    const tBox curves = curveArea(box);
    const float strength = faint || box.contains(pointerX, pointerY) ? 0.3f : 1.0f;
    // The time bar's own inner scale, so a slice here stands right above its time on the bar.
    const float axisX = float(timebar.x + 3), axisW = float(timebar.w - 5);
    const float top = scaleTop(history);
    const auto xAt = [&](float t) { return axisX + axisW * t; };
    const auto yAt = [&](float amount) { return curves.y + curves.h - curves.h * (plotted(amount) / top); };

    // Solid unless faint: nothing of the map shows through its words and curves; faint, the map
    // beneath is what the player is after.
    g.setBlend(tBlend::ALPHA);
    applyColor(g, colors.plate);
    g.setAlpha(strength < 1.0f ? 0.6f * strength : 1.0f);
    g.drawRect(box.x, box.y, box.w, box.h);
    g.setBlend(tBlend::LIGHT);
    g.setLineWidth(1.0f);
    applyColor(g, colors.frame);
    g.setAlpha(strength);
    drawFrame(g, box.x, box.y, box.w, box.h);

    applyColor(g, colors.text);
    g.setAlpha(0.9f * strength);
    g.drawText(city->name, box.x + 4.0f, box.y + 1.0f);
    const tText scale = fill(words.tr("最高 %s"), {formatNumber(top)});
    const float scaleX = box.x + box.w - 4.0f - float(g.textWidth(scale));
    g.drawText(scale, scaleX, box.y + 1.0f);

    // The city's thresholds: dashed at their level, with a tick at the far past, where they are
    // tested, pointing the way the population has to lie; one above the curves' range is named in
    // the title row instead, left of the scale, where no dashed line or curve runs through it, so
    // the curves keep the city's own scale. Without room there (a long name), it stands at the
    // curves' top edge on a plate of its own, over the lines.
    g.setAlpha(0.8f * strength);
    float aboveX = scaleX - 8.0f;
    const float nameEnd = box.x + 4.0f + float(g.textWidth(city->name)) + 8.0f;
    struct tLabel {
        tText said;
        float x;
        int people;
    };
    std::vector<tLabel> onPlates;
    for (const auto& target : level.winConds) {
        if (!target || !marksTarget(*target, cityNumber)) continue;
        applyColor(g, peopleColor(colors, target->peopleId));
        if (plotted(target->number) > top) {
            const tText said = fill(target->condType == 1 ? words.tr("目标高于 %s ↑") : words.tr("目标低于 %s ↑"),
                                    {formatNumber(target->number)});
            const float width = float(g.textWidth(said));
            if (aboveX - width >= nameEnd) {
                aboveX -= width;
                g.drawText(said, aboveX, box.y + 1.0f);
                aboveX -= 8.0f;
            } else {
                const float x = onPlates.empty() ? box.x + box.w - 4.0f - width : onPlates.back().x - 8.0f - width;
                onPlates.push_back({said, x, target->peopleId});
            }
            continue;
        }
        const float y = std::round(yAt(target->number));
        dottedLine(g, curves.x + 10.0f, xAt(1.0f), y);
        g.drawLine(xAt(1.0f), y, xAt(1.0f), target->condType == 1 ? y - 5.0f : y + 5.0f, true);
        drawPeopleMark(g, target->peopleId, curves.x + 5.0f, y, 2.0f);
    }

    // The other people first, so ours, the story's subject, lies on top where the two meet; theirs
    // runs a pixel lower, so where both peoples are equal both lines still show.
    g.setAlpha(strength);
    for (int people : {2, 1}) {
        applyColor(g, peopleColor(colors, people));
        const float below = people == 2 ? 1.0f : 0.0f;
        float phase = 0.0f;
        for (int slice = 0; slice + 1 < kSliceCount; ++slice) {
            const tPopulation& from = history[slice];
            const tPopulation& to = history[slice + 1];
            const float x1 = xAt(float(slice) / float(kSliceCount - 1)), y1 = yAt(people == 1 ? from.a : from.b) + below;
            const float x2 = xAt(float(slice + 1) / float(kSliceCount - 1)), y2 = yAt(people == 1 ? to.a : to.b) + below;
            if (people == 1) g.drawLine(x1, y1, x2, y2, true);
            else phase = dashedPiece(g, x1, y1, x2, y2, phase);
        }
    }

    applyColor(g, colors.text);
    g.setAlpha(0.7f * strength);
    g.drawLine(xAt(time), curves.y, xAt(time), curves.y + curves.h, true);
    // Last, so neither a dashed line nor a curve runs through them.
    const tFontRef font = g.getFont();
    const float lineHeight = font ? float(font->lineHeight) : 15.0f;
    for (const tLabel& label : onPlates) {
        g.setBlend(tBlend::ALPHA);
        applyColor(g, colors.plate);
        g.setAlpha(strength < 1.0f ? 0.6f * strength : 1.0f);
        g.drawRect(label.x - 2.0f, curves.y, float(g.textWidth(label.said)) + 4.0f, lineHeight);
        g.setBlend(tBlend::LIGHT);
        applyColor(g, peopleColor(colors, label.people));
        g.setAlpha(0.8f * strength);
        g.drawText(label.said, label.x, curves.y);
    }
}

void tPopulationPlot::drawPinMark(tDrawLayer& g, const tPalette& colors, const tCity& city) {
    g.setBlend(tBlend::LIGHT);
    applyColor(g, colors.selection);
    g.setAlpha(0.9f);
    g.setLineWidth(1.0f);
    // Corner brackets, leaving the population squares and the name readable.
    const float r = 13.0f, arm = 5.0f;
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            const float cx = city.x + sx * r, cy = city.y + sy * r;
            g.drawLine(cx, cy, cx - sx * arm, cy, true);
            g.drawLine(cx, cy, cx, cy - sy * arm, true);
        }
}
