// A migration route drawn by the player from one city toward another.
#pragma once
#include "model/tCity.h"

struct tArrow {
    int arrowType = 0;  // 1 our people, 2 the other people, 3 both
    float startTime = 0.0f;
    float endTime = 0.0f;
    tCityRef from;
    tCityRef toward;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float distance = 0.0f;  // squared pixel distance, no root taken
    bool mouseover = false;
    // Drawn and picked this far off the line between its cities, so that a route and its reverse on
    // the map are both seen and can both be picked (set by the map view).
    float shiftX = 0.0f, shiftY = 0.0f;

    // 1 same direction, -1 same pair reversed, 0 otherwise.
    int overLap(const tArrow& other) const;
    float length() const { return endTime - startTime; }
    void init();
    // Drawing and hit test (ui/MapView.cpp).
    // Hovered routes show whether the pointer (px, py) is still on them.
    void draw(int px, int py);
    bool isIn(int px, int py) const;
    double distanceTo(int px, int py) const;
};
using tArrowRef = std::shared_ptr<tArrow>;
