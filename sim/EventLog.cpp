// The route log: edits, undo and redo, the chapter's start, and the route list with end times.
#include <algorithm>
#include "sim/Simulation.h"

// The level and its zeroed city slices are in place before clearLog, which ends by recomputing
// from them. Without a level there are no slices.
void Simulation::start(const tLevelRef& level) {
    level_ = level;
    cities_.assign(level_ ? level_->cities.size() * kSliceCount : 0, tPopulation{});
    time_ = 0.0f;
    clearLog();
}

void Simulation::clearLog() {
    grouped_ = false;
    events_.clear();
    stepEnds_.clear();
    undone_.clear();
    replay_.clear();
    byRoute_.clear();
    settle();
}

void Simulation::settle() {
    recompute();
    updateView();
}

// Adds to the log without ending a step or settling; callers do both once their edit is complete.
// An event that is null or has no route takes a place in the log but stays out of the replay and
// the route index.
void Simulation::append(const tGameEventRef& event) {
    const std::size_t place = events_.size();
    events_.push_back(event);
    if (!event || !event->arrow) return;
    replay_.push(*event, level_.get());
    const std::pair<const tArrow*, std::size_t> key{event->arrow.get(), place};
    // byRoute_ stays sorted by route address, then by log place, so one route's events lie side by
    // side in log order.
    byRoute_.insert(std::upper_bound(byRoute_.begin(), byRoute_.end(), key), key);
}

// Exact reverse of append, for a log that is not empty. After the pop, events_.size() is the very
// place append had recorded, so the key matches its index entry.
void Simulation::takeLast() {
    const tGameEventRef event = events_.back();
    events_.pop_back();
    if (!event || !event->arrow) return;
    replay_.pop(*event);
    const std::pair<const tArrow*, std::size_t> key{event->arrow.get(), events_.size()};
    const auto it = std::lower_bound(byRoute_.begin(), byRoute_.end(), key);
    if (it != byRoute_.end() && *it == key) byRoute_.erase(it);
}

void Simulation::append(const tArrowRef& route, tEventType eventType, float time) {
    auto event = std::make_shared<tGameEvent>();
    event->eventType = eventType;
    event->arrow = route;
    event->time = time;
    event->id = ++nextEventId_;
    append(event);
}

void Simulation::endStep() {
    if (events_.size() == (stepEnds_.empty() ? 0 : stepEnds_.back())) return;  // nothing added
    undone_.clear();
    if (grouped_) return;  // the group's events make one step when it ends
    stepEnds_.push_back(events_.size());
}

void Simulation::endGroup() {
    grouped_ = false;
    endStep();
}

void Simulation::addEvent(const tArrowRef& route, tEventType eventType, float time) {
    append(route, eventType, time);
    endStep();
    settle();
}

// k must be below the number of steps. The span points into the log itself, so it must not be kept
// across an edit.
std::span<const tGameEventRef> Simulation::step(std::size_t k) const {
    const std::size_t begin = k == 0 ? 0 : stepEnds_[k - 1];
    return std::span<const tGameEventRef>(events_.data() + begin, stepEnds_[k] - begin);
}

tArrowRef Simulation::createRoute(const tCityRef& from, const tCityRef& toward, tRouteType arrowType) {
    if (!from || !toward) return nullptr;
    for (const auto& open : openRoutes_)
        if (open->from == from && open->toward == toward && open->arrowType == arrowType)
            return nullptr;  // that very route is already open
    // A route it replaces is closed from the cursor on. One the same way that opened at the cursor
    // would then never act, a ghost exactly under the new route: it is taken away instead (the
    // reverse's ghost lies beside the new route, where it can be seen and opened again).
    for (const auto& open : openRoutes_) {
        const int way = open->overLap(tArrow{.from = from, .toward = toward});
        if (way == 0) continue;
        const bool underneath = way == 1 && open->startTime == time_;
        append(open, underneath ? tEventType::REMOVE : tEventType::CLOSE, time_);
    }
    auto route = std::make_shared<tArrow>();
    route->from = from;
    route->toward = toward;
    route->arrowType = arrowType;
    route->startTime = time_;
    route->init();
    // The replaced route's close and the new route's create are one step.
    addEvent(route, tEventType::CREATE, time_);
    return route;
}

void Simulation::closeRoute(const tArrowRef& route) { addEvent(route, tEventType::CLOSE, time_); }

// Logged at the route's own start time, not at the current time.
void Simulation::removeRoute(const tArrowRef& route) { addEvent(route, tEventType::REMOVE, route->startTime); }

bool Simulation::reopenRoute(const tArrowRef& route) {
    const float end = endTime(*route);
    // An end of 1.0 also stands for a route with no end mark, so there is nothing to reopen and no
    // step is added.
    if (end == 1.0f) return false;
    addEvent(route, tEventType::REOPEN, end);
    return true;
}

// Binary search by route address. It relies on computeRouteList filling endTimes_ in byRoute_
// order, which is sorted the same way.
float Simulation::endTime(const tArrow& route) const {
    const auto it = std::lower_bound(endTimes_.begin(), endTimes_.end(), &route,
                                     [](const auto& entry, const tArrow* r) { return entry.first < r; });
    return it != endTimes_.end() && it->first == &route ? it->second : 1.0f;
}

bool Simulation::undo() {
    if (stepEnds_.empty()) return false;
    stepEnds_.pop_back();
    const std::size_t begin = stepEnds_.empty() ? 0 : stepEnds_.back();
    // Copied in log order before the events are taken off from the back. With step ends 1 and 3,
    // the 3 is dropped, begin is 1, and events 1 and 2 move to undone_.
    tList<const tGameEvent> step(events_.begin() + static_cast<std::ptrdiff_t>(begin), events_.end());
    while (events_.size() > begin) takeLast();
    undone_.push_back(std::move(step));
    settle();
    return true;
}

bool Simulation::redo() {
    if (undone_.empty()) return false;
    // The same events, ids and all: the log is again exactly what it was before the undo.
    for (const auto& event : undone_.back()) append(event);
    undone_.pop_back();
    // The end is pushed directly because endStep would clear undone_ and with it the remaining
    // redo steps.
    stepEnds_.push_back(events_.size());
    settle();
    return true;
}

void Simulation::computeRouteList() {
    // Each route's events are walked in log order, one route after another. A create lists the
    // route (newest first in the result), a remove takes out its newest still-listed entry, and
    // the last create, close or reopen decides its end time.
    listed_.assign(events_.size(), false);
    endTimes_.clear();
    for (std::size_t from = 0; from < byRoute_.size();) {
        std::size_t to = from;
        while (to < byRoute_.size() && byRoute_[to].first == byRoute_[from].first) ++to;
        const tArrow* route = events_[byRoute_[from].second]->arrow.get();
        createdStack_.clear();
        bool endSet = false;
        float endTime = 1.0f;
        for (std::size_t k = from; k < to; ++k) {
            const tGameEvent& e = *events_[byRoute_[k].second];
            switch (e.eventType) {
            case tEventType::CREATE:
                createdStack_.push_back(byRoute_[k].second);
                // An undone close must not leave its end mark behind.
                endSet = true;
                endTime = 1.0f;
                break;
            case tEventType::CLOSE:
                endSet = true;
                endTime = e.time;
                break;
            case tEventType::REOPEN:
                endSet = true;
                endTime = 1.0f;
                break;
            case tEventType::REMOVE:
                // Creates at places 0 and 4 followed by one remove leave place 0 listed. The end
                // time is not touched.
                if (!createdStack_.empty()) createdStack_.pop_back();
                break;
            default:
                break;
            }
        }
        // Routes come in address order, which keeps endTimes_ sorted for endTime. A route with no
        // create, close or reopen gets no entry and reads as 1.0.
        if (endSet) endTimes_.emplace_back(route, endTime);
        for (std::size_t i : createdStack_) listed_[i] = true;
        from = to;
    }
    allRoutes_.clear();
    // Walked backwards to put the newest first; the test comes before the decrement, so the
    // unsigned index stops cleanly at 0 and an empty log is skipped.
    for (std::size_t i = events_.size(); i-- > 0;)
        if (listed_[i]) allRoutes_.push_back(events_[i]->arrow);
}

std::size_t Simulation::routesThatAct() const {
    RouteReplay replay;
    for (const auto& e : events_)
        if (e) replay.push(*e, level_.get());
    std::vector<const tArrow*> acted;
    tList<const tArrow> open;
    // A step runs from one slice to the next; what is open at its start acts over it.
    for (int step = 0; step + 1 < kSliceCount; ++step) {
        replay.advanceTo(static_cast<float>(step) / static_cast<float>(kSliceCount - 1));
        open.clear();
        replay.openRoutes(open);
        for (const auto& route : open) acted.push_back(route.get());
    }
    std::sort(acted.begin(), acted.end());
    return static_cast<std::size_t>(std::unique(acted.begin(), acted.end()) - acted.begin());
}

std::vector<RouteReplay::Span> Simulation::openSpans() const {
    std::vector<RouteReplay::Span> out;
    replay_.spans(out);
    return out;
}

// Replays the whole log into a local replay, so asking about another time disturbs neither replay_
// nor the current time. The cost grows with the length of the log.
tList<const tArrow> Simulation::routesAt(float t) const {
    RouteReplay replay;
    for (const auto& e : events_)
        if (e) replay.push(*e, level_.get());
    replay.advanceTo(t);
    tList<const tArrow> open;
    replay.openRoutes(open);
    return open;
}
