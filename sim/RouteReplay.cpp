// Time-ordered replay of the route log.
#include "sim/RouteReplay.h"

#include <algorithm>

namespace {

int indexIn(const tLevel* level, const tCity* city) {
    if (!level || !city) return -1;
    for (std::size_t i = 0; i < level->cities.size(); ++i)
        if (level->cities[i].get() == city) return static_cast<int>(i);
    return -1;
}

// By time, then by creation order; ids are unique, so this is a total order.
bool before(const RouteReplay::Entry& l, float time, int id) {
    return l.time < time || (!(time < l.time) && l.id < id);
}

}  // namespace

void RouteReplay::clear() {
    sorted_.clear();
    removed_.clear();
    rewind();
}

void RouteReplay::push(const tGameEvent& e, const tLevel* level) {
    if (!e.arrow) return;
    const tArrow& a = *e.arrow;
    if (e.eventType == tEventType::REMOVE)
        removed_.insert(std::upper_bound(removed_.begin(), removed_.end(), &a), &a);
    const auto at = std::partition_point(sorted_.begin(), sorted_.end(),
                                         [&](const Entry& x) { return before(x, e.time, e.id); });
    sorted_.insert(at, {e.time, e.id, e.eventType, &e, a.from.get(), a.toward.get(), indexIn(level, a.from.get()),
                        indexIn(level, a.toward.get()), a.arrowType, a.distance});
    rewind();
}

void RouteReplay::pop(const tGameEvent& e) {
    if (!e.arrow) return;
    if (e.eventType == tEventType::REMOVE) {
        const auto it = std::lower_bound(removed_.begin(), removed_.end(), e.arrow.get());
        if (it != removed_.end() && *it == e.arrow.get()) removed_.erase(it);
    }
    const auto at = std::partition_point(sorted_.begin(), sorted_.end(),
                                         [&](const Entry& x) { return before(x, e.time, e.id); });
    if (at != sorted_.end() && at->event == &e) sorted_.erase(at);
    rewind();
}

void RouteReplay::rewind() {
    next_ = 0;
    open_.clear();
}

void RouteReplay::advanceTo(float t) {
    for (; next_ < sorted_.size() && sorted_[next_].time <= t; ++next_) {
        const Entry& e = sorted_[next_];
        // At most one route is open on a pair of cities: every event on the pair ends what is open there.
        std::erase_if(open_, [&](const Open& o) {
            return (o.from == e.from && o.toward == e.toward) || (o.from == e.toward && o.toward == e.from);
        });
        // A removed route stays closed: its reopen only ends the pair like a close, otherwise it
        // would come back on the map while missing from the route list.
        const bool opens = e.eventType == tEventType::CREATE ||
                           (e.eventType == tEventType::REOPEN &&
                            !std::binary_search(removed_.begin(), removed_.end(), &*e.event->arrow));
        if (opens) open_.push_back({e.from, e.toward, next_});
    }
}

void RouteReplay::openRoutes(tList<const tArrow>& out) const {
    out.clear();
    for (const Open& o : open_) out.push_back(sorted_[o.entry].event->arrow);
}
