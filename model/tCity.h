// A city on the map with its populations at each of the 201 time slices.
#pragma once
#include <array>
#include "model/Text.h"
#include "model/tPopulation.h"

constexpr int kSliceCount = 201;

struct tCity {
    tText name;
    float x = 0.0f, y = 0.0f;
    tPopulationRef present;  // the chapter's amounts at time 0; populations[0] aliases it
    tPopulationRef past;     // never assigned or read
    std::array<tPopulationRef, kSliceCount> populations{};
    int mouseover = 0;

    // Hit square of half-width 10, open at its edges.
    int isIn(int px, int py) const;
    // Map drawing (ui/MapView.cpp).
    int draw(int slice);
    int drawFamine();
};
using tCityRef = std::shared_ptr<tCity>;

// A map coordinate in whole pixels, truncated toward zero. A chapter may put a city absurdly far
// off; such a position is held at +-2^29, far beyond any map, so sums and differences of two
// positions still fit an int.
int wholePixel(float v);
