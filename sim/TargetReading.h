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
    int shown = 0;        // the whole people shown for it (see showReading)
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
    reading.shown = reading.people;
    return reading;
}

// The count shown beside the verdict: the shown history's far past to the nearest person (so an
// untouched 0.9 million reads 900,000, where the compared count truncates the float to 899,999),
// except where that count would seem to contradict the verdict, a person or two from the threshold:
// there the compared count is shown.
inline void showReading(const tWinCond& target, const tPopulation* shownFarPast, tTargetReading& reading) {
    if (!reading.known || !shownFarPast) return;
    const float amount = target.peopleId == 1 ? shownFarPast->a : shownFarPast->b;
    if (std::isnan(amount)) return;
    const int shown = wholePeople::rounded(amount);
    const int threshold = wholePeople::rounded(target.number);
    const bool seems = target.condType == 1 ? shown > threshold : shown < threshold;
    if (seems == reading.holds) reading.shown = shown;
}
