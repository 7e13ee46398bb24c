// One entry of the route event log.
#pragma once
#include "model/tArrow.h"

enum class tEventType : int { REMOVE = 0, CREATE = 1, REOPEN = 2, CLOSE = 3 };

struct tGameEvent {
    tEventType eventType = tEventType::REMOVE;
    tArrowRef arrow;
    float time = 0.0f;
    // Given by the log the event is made in, in the order made there.
    int id = 0;

    // By time, then by creation order.
    int Compare(const tGameEvent& other) const;
};
using tGameEventRef = std::shared_ptr<const tGameEvent>;
