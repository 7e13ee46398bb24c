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

void dashedLine(tDrawLayer& g, float x1, float x2, float y) {
    constexpr float dash = 4.0f, gap = 3.0f;
    for (float x = x1; x < x2; x += dash + gap) g.drawLine(x, y, std::min(x + dash, x2), y, false);
}

}  // namespace

tPopulationPlot::tBox tPopulationPlot::placement(const tLevel& level, const tTimebar& timebar, const tCity* pinned) {
    const tBox bottom{float(timebar.x), kMapBottom - kMargin - kHeight, float(timebar.w), kHeight};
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

void tPopulationPlot::draw(tDrawLayer& g, const tCatalogue& words, const tLevel& level, int cityNumber, tHistory history, const tTimebar& timebar,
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
    applyColor(g, colorBlack);
    g.setAlpha(strength < 1.0f ? 0.6f * strength : 1.0f);
    g.drawRect(box.x, box.y, box.w, box.h);
    g.setBlend(tBlend::LIGHT);
    g.setLineWidth(1.0f);
    applyColor(g, colorTeal);
    g.setAlpha(strength);
    drawFrame(g, box.x, box.y, box.w, box.h);

    applyColor(g, colorWhite);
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
        applyColor(g, target->peopleId == 1 ? colorYellow : colorRed);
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
        const float y = yAt(target->number);
        dashedLine(g, curves.x + 3.0f, xAt(1.0f), y);
        g.drawLine(xAt(1.0f), y, xAt(1.0f), target->condType == 1 ? y - 5.0f : y + 5.0f, true);
    }

    // The other people first, so ours, the story's subject, lies on top where the two meet; theirs
    // runs a pixel lower, so where both peoples are equal both lines still show.
    g.setAlpha(strength);
    for (int people : {2, 1}) {
        applyColor(g, people == 1 ? colorYellow : colorRed);
        const float below = people == 2 ? 1.0f : 0.0f;
        for (int slice = 0; slice + 1 < kSliceCount; ++slice) {
            const tPopulation& from = history[slice];
            const tPopulation& to = history[slice + 1];
            g.drawLine(xAt(float(slice) / float(kSliceCount - 1)), yAt(people == 1 ? from.a : from.b) + below,
                       xAt(float(slice + 1) / float(kSliceCount - 1)), yAt(people == 1 ? to.a : to.b) + below, true);
        }
    }

    applyColor(g, colorWhite);
    g.setAlpha(0.7f * strength);
    g.drawLine(xAt(time), curves.y, xAt(time), curves.y + curves.h, true);
    // Last, so neither a dashed line nor a curve runs through them.
    const tFontRef font = g.getFont();
    const float lineHeight = font ? float(font->lineHeight) : 15.0f;
    for (const tLabel& label : onPlates) {
        g.setBlend(tBlend::ALPHA);
        applyColor(g, colorBlack);
        g.setAlpha(strength < 1.0f ? 0.6f * strength : 1.0f);
        g.drawRect(label.x - 2.0f, curves.y, float(g.textWidth(label.said)) + 4.0f, lineHeight);
        g.setBlend(tBlend::LIGHT);
        applyColor(g, label.people == 1 ? colorYellow : colorRed);
        g.setAlpha(0.8f * strength);
        g.drawText(label.said, label.x, curves.y);
    }
}

void tPopulationPlot::drawPinMark(tDrawLayer& g, const tCity& city) {
    g.setBlend(tBlend::LIGHT);
    applyColor(g, colorCyan);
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
