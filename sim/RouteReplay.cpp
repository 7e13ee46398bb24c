// Time-ordered replay of the route log.
#include "sim/RouteReplay.h"

#include <algorithm>

RouteReplay::RouteReplay(const tList<tGameEvent>& events) {
    sorted_.reserve(events.size());
    for (const auto& e : events) {
        if (!e || !e->arrow) continue;
        sorted_.push_back(e.get());
        if (e->eventType == tGameEvent::REMOVE) removed_.insert(e->arrow.get());
    }
    // Ids are unique, so Compare is a total order and the sort is deterministic.
    std::sort(sorted_.begin(), sorted_.end(),
              [](const tGameEvent* l, const tGameEvent* r) { return l->Compare(*r) < 0; });
}

void RouteReplay::advanceTo(float t) {
    while (next_ < sorted_.size() && sorted_[next_]->time <= t) apply(*sorted_[next_++]);
}

void RouteReplay::apply(const tGameEvent& event) {
    const tArrow& arrow = *event.arrow;
    // At most one route is open on a pair of cities: every event on the pair ends what is open there.
    std::erase_if(open_, [&](const tArrowRef& r) { return r->overLap(arrow) != 0; });
    const bool opens = event.eventType == tGameEvent::CREATE ||
                       // A removed route stays closed: its reopen only ends the pair like a close,
                       // otherwise it would come back on the map while missing from the route list.
                       (event.eventType == tGameEvent::REOPEN && !removed_.contains(&arrow));
    if (opens) open_.push_back(event.arrow);
    event.arrow->mouseover = 0;
}
