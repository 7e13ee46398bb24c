// A pinned city's two peoples over the whole time line, drawn over the map on the time bar's axis.
#pragma once
#include "model/Catalogue.h"
#include <span>
#include "model/tLevel.h"
#include "platform/api/DrawLayer.h"
#include "ui/Palette.h"

struct tTimebar;

struct tPopulationPlot {
    // A city's populations at every slice, slice i standing for time i/200.
    using tHistory = std::span<const tPopulation, kSliceCount>;

    struct tBox {
        float x, y, w, h;
        bool contains(float px, float py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
    };

    static constexpr float kHeight = 60.0f;
    static constexpr float kMapBottom = 336.0f;  // the map ends at the frame line above the buttons
    static constexpr float kMargin = 3.0f;
    static constexpr float kTitleHeight = 16.0f;  // the caption's line above the curves

    // Where the plot lies: as wide as the time bar, just above the map's lower edge, or at the
    // map's top when fewer of the chapter's cities (mark and name) lie under that place.
    // Never over `pinned`, the city plotted, when the other place leaves it clear.
    static tBox placement(const tLevel& level, const tTimebar& timebar, const tCity* pinned = nullptr);
    // The band of the curves inside the box: from the line under the caption to the bottom margin.
    static tBox curveArea(const tBox& box);
    // The amount drawn at the top of the curve area: the largest of either people at any slice, so
    // the curves use the plot's height whatever the region's targets; never below one person.
    static float scaleTop(tHistory history);
    // The targets that name this city, the ones whose thresholds are marked.
    static bool marksTarget(const tWinCond& target, int cityNumber);

    // The plot of city `cityNumber` (from 1), the time cursor at `time`. Faint while the pointer is
    // over it, so the map beneath stays readable, and while `faint` is asked (a route being drawn).
    // 夏族's curve is solid, 外族's dashed; a threshold is dotted, with its people's mark.
    void draw(tDrawLayer& g, const tCatalogue& words, const tPalette& colors, const tLevel& level, int cityNumber, tHistory history, const tTimebar& timebar, float time,
              float pointerX, float pointerY, bool faint) const;
    // The mark around the pinned city on the map.
    static void drawPinMark(tDrawLayer& g, const tPalette& colors, const tCity& city);
};
