// Event log entries: the time-then-creation ordering.
#include "model/tGameEvent.h"

int tGameEvent::Compare(const tGameEvent& other) const {
    if (time < other.time) return -1;
    if (time > other.time) return 1;
    if (id < other.id) return -1;
    if (id > other.id) return 1;
    return 0;
}
