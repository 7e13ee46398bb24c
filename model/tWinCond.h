// One target of a chapter, tested at the far end of the time line.
#pragma once
#include "model/Text.h"
#include <memory>

#include "model/Catalogue.h"

struct tLevel;

struct tWinCond {
    tLevel* level = nullptr;  // the owning chapter, for the city name
    int cityId = 0;           // 0 or less: all cities together
    int peopleId = 0;         // 1 our people, 2 the other people
    int condType = 0;         // 1 greater than, 0 less than
    float number = 0.0f;      // threshold in millions

    // The target as a sentence in the catalogue's language ("鹭汀的夏族人口应超过 1,000,000").
    tText ToString(const tCatalogue& words) const;
};
using tWinCondRef = std::shared_ptr<tWinCond>;

// An amount in millions as whole people with "," between groups of three digits.
tText formatNumber(float x);
// A whole number of people in the same grouping; a negative count keeps its sign.
tText formatPeople(int n);
