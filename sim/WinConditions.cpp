// The test of a chapter's targets against the far end of the time line.
#include <cmath>
#include "game/tGame.h"
#include "sim/WholePeople.h"

int tGame::checkWinCond() const {
    if (!level) return 1;
    for (const auto& w : level->winConds) {
        const int target = wholePeople::rounded(w->number);
        const tPopulationRef* slice = nullptr;
        const bool oneCity = w->cityId > 0;
        if (oneCity) {
            const tCityRef city = level->city(w->cityId);
            if (!city) continue;  // names no city: nothing to test
            slice = &city->populations[kSliceCount - 1];
        } else {
            slice = &totalPopulation[kSliceCount - 1];
        }
        if (!*slice) return 0;  // not computed yet
        const float amount = w->peopleId == 1 ? (*slice)->a : (*slice)->b;
        // A non-number is neither above nor below any threshold.
        if (std::isnan(amount)) return 0;
        // One city counts truncated people, the total rounded people; just below a whole number
        // the two differ by one person, and the chapters' thresholds depend on that difference.
        const int value = oneCity ? wholePeople::truncated(amount) : wholePeople::rounded(amount);
        const bool holds = w->condType == 1 ? value > target : value < target;
        if (!holds) return 0;
    }
    return 1;
}
