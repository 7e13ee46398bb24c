// How one target stands at the far end of the time line: the count it compares, and the verdict.
#pragma once
#include <cmath>
#include "model/tPopulation.h"
#include "model/tWinCond.h"
#include "model/WholePeople.h"

struct tTargetReading {
    bool tested = false;  // false when the target names no city: nothing to compare, it never fails
    bool known = false;   // false for a non-number amount, which is neither above nor below any threshold
    int people = 0;       // the whole people compared with the threshold
    bool holds = true;
};

// farPast: the far-past slice of the target's city, or of all cities for a target naming none;
// null when the target names a city the chapter does not have.
inline tTargetReading readTarget(const tWinCond& target, const tPopulation* farPast) {
    tTargetReading reading;
    if (!farPast) return reading;
    reading.tested = true;
    const float amount = target.peopleId == 1 ? farPast->a : farPast->b;
    reading.holds = false;
    if (std::isnan(amount)) return reading;
    reading.known = true;
    // One city counts truncated people, the total rounded people; just below a whole number
    // the two differ by one person, and the chapters' thresholds depend on that difference.
    reading.people = target.cityId > 0 ? wholePeople::truncated(amount) : wholePeople::rounded(amount);
    const int threshold = wholePeople::rounded(target.number);
    reading.holds = target.condType == 1 ? reading.people > threshold : reading.people < threshold;
    return reading;
}
