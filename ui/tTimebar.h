// The time line under the map: cursor, famine spans, route marks; maps the pointer to a time.
#pragma once
#include "model/Catalogue.h"
#include "model/Text.h"
#include "model/tArrow.h"
#include "model/tFamine.h"
#include "model/tList.h"
#include "platform/api/DrawLayer.h"
#include "ui/Layout.h"
#include "ui/Palette.h"
#include "ui/TimeEdges.h"

class Simulation;

struct tTimebar {
    int x = layout::kTimebar.x, y = layout::kTimebar.y, w = layout::kTimebar.w, h = layout::kTimebar.h;

    bool isIn(int px, int py) const;
    float getOffset(int px) const;
    // The pointer's time while the cursor is dragged: the nearest edge drawn within kSnapPixels of
    // the pointer, else getOffset's.
    float snappedOffset(int px, const std::vector<tTimeEdge>& edges) const;
    // Where a time is drawn on the bar.
    float xOf(float t) const;
    static constexpr float kSnapPixels = 4.0f;
    // The cursor at `time`, the chapter's famines, every route's marks, the grabbed route's span,
    // (with `readout`) the cursor's time in words above it, and the bar's two ends named above them.
    void draw(tDrawLayer& g, const tCatalogue& words, const tPalette& colors, float time, const tList<tFamine>& famines, const Simulation& sim, const tArrow* grabbed,
              bool readout) const;

private:
    // Where the readout's text begins, for a cursor drawn at `cursor`.
    float readoutX(float cursor, float width) const;
};

// A time in the conversations' words, by tenths of the time bar (格): "现在", "三格", "近四格",
// "三格多", "不到一格", "过去".
tText timeInTenths(float t, const tCatalogue& words);
// The readout of a cursor at `t`: its tenths, and the edge it sits exactly on, if any.
tText cursorInWords(float t, const tTimeEdge* edge, const tCatalogue& words);
// The cursor stepped by `hundredths` of the bar (negative toward the present) to the next whole
// hundredths on that side, so that steps land on the tenths the readout names; within the bar.
float steppedTime(float t, int hundredths);
