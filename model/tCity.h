// A city on the map with its populations in the present.
#pragma once
#include "model/Text.h"
#include "model/tPopulation.h"

// Time slices 0 to 200: slice i stands for time i/200.
constexpr int kSliceCount = 201;
// The slice a time falls in, rounded down.
inline int sliceAt(float time) { return static_cast<int>(time * static_cast<float>(kSliceCount - 1)); }

struct tCity {
    tText name;  // as shown, in the player's language
    // As the chapter file writes it, when `name` was translated; the plan fingerprint uses this,
    // so a kept plan stays valid in every language.
    tText writtenName;
    // The name a player chapter's author gave it in English (the game's own chapters take theirs
    // from their catalogues); empty for none.
    tText englishName;
    float x = 0.0f, y = 0.0f;
    tPopulationRef present;  // the chapter's amounts at time 0

    // Hit square of half-width 10, open at its edges.
    bool isIn(int px, int py) const;
};
using tCityRef = std::shared_ptr<tCity>;

// A map coordinate in whole pixels, truncated toward zero. A chapter may put a city absurdly far
// off; such a position is held at +-2^29, far beyond any map, so sums and differences of two
// positions still fit an int.
int wholePixel(float v);
