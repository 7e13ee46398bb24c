// Replays the route log in time order and answers which routes are open as time moves forward.
#pragma once
#include <cstddef>
#include <vector>
#include "model/tGameEvent.h"
#include "model/tLevel.h"

// Keeps the log sorted by time as events are added and taken back, so advancing to later and later
// times costs only the events passed over: a whole recomputation of the slices is one sweep.
class RouteReplay {
public:
    // What the replay and the migration need of one event and its route.
    struct Entry {
        float time;
        int id;
        tEventType eventType;
        const tGameEvent* event;  // owned by the caller's log, which holds it while it is here
        const tCity* from;
        const tCity* toward;
        int fromIndex, towardIndex;  // in the chapter's list; -1 for a city of no chapter being played
        tRouteType arrowType;
        float distance;
    };

    void clear();
    // The event just added to the log; `level` gives the cities' places in the chapter.
    void push(const tGameEvent& event, const tLevel* level);
    // The event just taken off the log.
    void pop(const tGameEvent& event);

    // Back to before the first event.
    void rewind();
    // Applies every event with time <= t. Times given must not decrease between rewinds.
    void advanceTo(float t);
    // The routes open at the last time advanced to, in the order in which they were last opened.
    std::size_t openCount() const { return open_.size(); }
    const Entry& open(std::size_t k) const { return sorted_[open_[k].entry]; }
    // The same routes as the log's own objects.
    void openRoutes(tList<const tArrow>& out) const;

    // A stretch of time over which a route is open: from `from` up to `to`, what ends it, or to the
    // far end itself (`lasts`, with `to` 1).
    struct Span {
        const tArrow* route;
        float from, to;
        bool lasts = false;
        bool holds(float t) const { return from <= t && (t < to || (lasts && t <= to)); }
    };
    // Every such stretch of the whole log, by their opening; a route reopened where it closed is one
    // stretch. Needs no advancing and leaves the replay where it is.
    void spans(std::vector<Span>& out) const;

private:
    bool opens(const Entry& e) const;
    // A reopen or a close that a close of its route at an earlier time, made after it, took back:
    // the route stays closed from that close on, as the close says, and the event taken back does
    // nothing at all (it neither opens the route again nor ends another on its pair).
    bool takenBack(const Entry& e) const;
    struct Close {
        const tArrow* route;
        float time;
        int id;
        auto operator<=>(const Close&) const = default;
    };
    struct Open {
        const tCity* from;
        const tCity* toward;
        std::size_t entry;
    };

    std::vector<Entry> sorted_;
    std::vector<const tArrow*> removed_;  // one per remove event, sorted
    std::vector<Close> closes_;           // one per close event, sorted
    std::size_t next_ = 0;
    std::vector<Open> open_;
};
