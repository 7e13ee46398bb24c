// The time line under the map: cursor, famine spans, route marks; maps the pointer to a time.
#pragma once

struct tGame;

struct tTimebar {
    int x = 204, y = 380, w = 400, h = 30;
    tGame* game = nullptr;

    int isIn(int px, int py) const;
    float getOffset(int px) const;
    int draw();
};
