// Event log entries: creation serial numbers and the time-then-creation ordering.
#include "model/tGameEvent.h"

namespace {
// Belongs to the class for the whole run; never reset, so ids stay unique across chapters.
int eventCounter = 0;
}

tGameEvent::tGameEvent() : id(++eventCounter) {}

int tGameEvent::Compare(const tGameEvent& other) const {
    if (time < other.time) return -1;
    if (time > other.time) return 1;
    if (id < other.id) return -1;
    if (id > other.id) return 1;
    return 0;
}
