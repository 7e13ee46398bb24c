// The test of a chapter's targets against the far end of the time line.
#include "game/tGame.h"
#include "sim/TargetReading.h"

int tGame::checkWinCond() const {
    if (!level) return 1;
    for (const auto& w : level->winConds) {
        const tPopulationRef* farPast = &totalPopulation[kSliceCount - 1];
        if (w->cityId > 0) {
            const tCityRef city = level->city(w->cityId);
            if (!city) continue;  // names no city: nothing to test
            farPast = &city->populations[kSliceCount - 1];
        }
        if (!*farPast) return 0;  // not computed yet
        if (!readTarget(*w, farPast->get()).holds) return 0;
    }
    return 1;
}
