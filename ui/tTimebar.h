// The time line under the map: cursor, famine spans, route marks; maps the pointer to a time.
#pragma once
#include "model/Catalogue.h"
#include "model/Text.h"
#include "model/tArrow.h"
#include "model/tFamine.h"
#include "model/tList.h"
#include "platform/api/DrawLayer.h"
#include "ui/Layout.h"

class Simulation;

struct tTimebar {
    int x = layout::kTimebar.x, y = layout::kTimebar.y, w = layout::kTimebar.w, h = layout::kTimebar.h;

    bool isIn(int px, int py) const;
    float getOffset(int px) const;
    // The cursor at `time`, the chapter's famines, every route's marks, the grabbed route's span, and
    // (with `readout`) the cursor's time in words.
    void draw(tDrawLayer& g, const tCatalogue& words, float time, const tList<tFamine>& famines, const Simulation& sim, const tArrow* grabbed,
              bool readout) const;

private:
    // The cursor's time in words, shown while the pointer is on the bar or drags the cursor.
    void drawReadout(tDrawLayer& g, const tCatalogue& words, float time, float cursor) const;
};

// A time in the conversations' words, by tenths of the time line: "现在", "三成", "近四成",
// "三成多", "不到一成", "过去".
tText timeInTenths(float t, const tCatalogue& words);
