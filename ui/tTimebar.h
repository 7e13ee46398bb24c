// The time line under the map: cursor, famine spans, route marks; maps the pointer to a time.
#pragma once
#include "model/Text.h"

struct tGame;

struct tTimebar {
    int x = 204, y = 380, w = 400, h = 30;
    tGame* game = nullptr;

    int isIn(int px, int py) const;
    float getOffset(int px) const;
    int draw();

private:
    // The cursor's time in words, shown while the pointer is on the bar or drags the cursor.
    void drawReadout(float cursor) const;
};

// A time in the conversations' words, by tenths of the time line: "现在", "三成", "近四成",
// "三成多", "不到一成", "过去".
tText timeInTenths(float t);
