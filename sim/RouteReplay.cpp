// Time-ordered replay of the route log.
#include "sim/RouteReplay.h"

#include <algorithm>

namespace {

// Compares by address, so an equal copy of a city is not found and gives -1.
int indexIn(const tLevel* level, const tCity* city) {
    if (!level || !city) return -1;
    for (std::size_t i = 0; i < level->cities.size(); ++i)
        if (level->cities[i].get() == city) return static_cast<int>(i);
    return -1;
}

// At most one route is open on a pair of cities: every event on the pair ends what is open there.
bool endsPair(const tCity* from, const tCity* toward, const RouteReplay::Entry& e) {
    return (from == e.from && toward == e.toward) || (from == e.toward && toward == e.from);
}

// By time, then by creation order; ids are unique, so this is a total order.
bool before(const RouteReplay::Entry& l, float time, int id) {
    return l.time < time || (!(time < l.time) && l.id < id);
}

}  // namespace

void RouteReplay::clear() {
    sorted_.clear();
    removed_.clear();
    closes_.clear();
    rewind();
}

// Files the event by its time, not by its arrival. The entry keeps the event's address and raw
// pointers to its cities and route, so the log must hold the event in place until pop.
void RouteReplay::push(const tGameEvent& e, const tLevel* level) {
    if (!e.arrow) return;
    const tArrow& a = *e.arrow;
    if (e.eventType == tEventType::REMOVE)
        removed_.insert(std::upper_bound(removed_.begin(), removed_.end(), &a), &a);
    if (e.eventType == tEventType::CLOSE) {
        const Close c{&a, e.time, e.id};
        closes_.insert(std::upper_bound(closes_.begin(), closes_.end(), c), c);
    }
    const auto at = std::partition_point(sorted_.begin(), sorted_.end(),
                                         [&](const Entry& x) { return before(x, e.time, e.id); });
    sorted_.insert(at, {e.time, e.id, e.eventType, &e, a.from.get(), a.toward.get(), indexIn(level, a.from.get()),
                        indexIn(level, a.toward.get()), a.arrowType, a.distance});
    // Inserting shifts positions in sorted_, which next_ and open_ refer to by index, so the
    // replay has to start again.
    rewind();
}

// Takes the same event object that was pushed, with its arrow still set: the sorted entry is
// erased only if its stored address matches.
void RouteReplay::pop(const tGameEvent& e) {
    if (!e.arrow) return;
    if (e.eventType == tEventType::REMOVE) {
        const auto it = std::lower_bound(removed_.begin(), removed_.end(), e.arrow.get());
        if (it != removed_.end() && *it == e.arrow.get()) removed_.erase(it);
    }
    if (e.eventType == tEventType::CLOSE) {
        const auto it = std::lower_bound(closes_.begin(), closes_.end(), Close{e.arrow.get(), e.time, e.id});
        if (it != closes_.end() && *it == Close{e.arrow.get(), e.time, e.id}) closes_.erase(it);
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
        if (takenBack(e)) continue;
        // Ends whatever is open on the pair, in either direction, before the event's own route may
        // open. Thus a create replaces the route there, and a close ends it even if it belongs to
        // another route.
        std::erase_if(open_, [&](const Open& o) { return endsPair(o.from, o.toward, e); });
        if (opens(e)) open_.push_back({e.from, e.toward, next_});
    }
}

// Example: a route is reopened at 0.6 with id 7, then closed at 0.4 with id 9. The close is
// earlier in time but made later, so the reopen is skipped. Creates and removes are never taken
// back.
bool RouteReplay::takenBack(const Entry& e) const {
    if (e.eventType != tEventType::REOPEN && e.eventType != tEventType::CLOSE) return false;
    const tArrow* route = e.event->arrow.get();
    // Close orders by route, then time, then id, so a very low time lands on the route's first
    // close and the loop runs until the route changes. Reordering those fields would break the
    // search.
    for (auto it = std::lower_bound(closes_.begin(), closes_.end(), Close{route, -1e30f, 0});
         it != closes_.end() && it->route == route; ++it)
        if (it->time < e.time && it->id > e.id) return true;
    return false;
}

bool RouteReplay::opens(const Entry& e) const {
    // A removed route stays closed: its reopen only ends the pair like a close, otherwise it would
    // come back on the map while missing from the route list.
    return e.eventType == tEventType::CREATE ||
           (e.eventType == tEventType::REOPEN && !std::binary_search(removed_.begin(), removed_.end(), &*e.event->arrow));
}

// Runs the same rules as advanceTo over the whole log with its own open list, adding a stretch
// when it ends rather than when it starts.
void RouteReplay::spans(std::vector<Span>& out) const {
    out.clear();
    struct Opened {
        const tCity* from;
        const tCity* toward;
        const tArrow* route;
        float since;
    };
    std::vector<Opened> open;
    auto add = [&](const tArrow* route, float from, float to, bool lasts) {
        // A stretch of no length is dropped, unless it lasts: a route opened at 1 is still open at
        // the far end.
        if (!(to > from) && !lasts) return;
        // Reopened where it closed: the stretch goes on.
        for (auto it = out.rbegin(); it != out.rend(); ++it)
            if (it->route == route && it->to == from && !it->lasts) {
                // Opened at 0.1, closed and reopened at 0.3, closed at 0.7: the second stretch
                // starts where the first ended, so the first grows to 0.1 to 0.7.
                it->to = to;
                it->lasts = lasts;
                return;
            }
        out.push_back({route, from, to, lasts});
    };
    for (const Entry& e : sorted_) {
        if (takenBack(e)) continue;
        // The predicate also records the stretch; erase_if calls it once per element, so none is
        // added twice.
        std::erase_if(open, [&](const Opened& o) {
            if (!endsPair(o.from, o.toward, e)) return false;
            add(o.route, o.since, e.time, false);
            return true;
        });
        if (opens(e)) open.push_back({e.from, e.toward, e.event->arrow.get(), e.time});
    }
    // Whatever no event ended runs to the far end, time 1.
    for (const Opened& o : open) add(o.route, o.since, 1.0f, true);
}

void RouteReplay::openRoutes(tList<const tArrow>& out) const {
    out.clear();
    // The entry is the event that opened the route, so its arrow is the log's own object.
    for (const Open& o : open_) out.push_back(sorted_[o.entry].event->arrow);
}
