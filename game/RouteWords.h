// A route in the hint line's words, for the notes of edits and the plan strip's lanes.
#pragma once
#include "model/Catalogue.h"
#include "model/Text.h"
#include "model/tArrow.h"

// Its people, then its cities: "夏族路线 甲→乙".
tText routeWithPeople(const tArrow& route, const tCatalogue& words);
