// Replays the route log in time order and answers which routes are open as time moves forward.
#pragma once
#include <unordered_set>
#include <vector>
#include "model/tGameEvent.h"
#include "model/tList.h"

// Sorts the log once; advancing to later and later times then costs only the events passed over,
// so a whole recomputation of the slices is one sort and one sweep instead of one sort per step.
class RouteReplay {
public:
    explicit RouteReplay(const tList<tGameEvent>& events);

    // Applies every event with time <= t. Times given must not decrease from call to call.
    void advanceTo(float t);
    // The routes open at the last time advanced to, in the order in which they were last opened.
    const tList<tArrow>& open() const { return open_; }

private:
    void apply(const tGameEvent& event);

    std::vector<const tGameEvent*> sorted_;  // points into the caller's log, which must outlive this
    std::unordered_set<const tArrow*> removed_;
    std::size_t next_ = 0;
    tList<tArrow> open_;
};
