// The route log: edits, undo and redo, the chapter's start, and the route list with end times.
#include <algorithm>
#include "sim/Simulation.h"

void Simulation::start(const tLevelRef& level) {
    level_ = level;
    clearLog();
    cities_.assign(level_ ? level_->cities.size() * kSliceCount : 0, tPopulation{});
    recompute();
    updateView();
    setTime(0.0f);
}

void Simulation::clearLog() {
    events_.clear();
    stepEnds_.clear();
    undone_.clear();
    openRoutes_.clear();
    replay_.clear();
    byRoute_.clear();
}

void Simulation::append(const tGameEventRef& event) {
    const std::size_t place = events_.size();
    events_.push_back(event);
    if (!event || !event->arrow) return;
    replay_.push(*event, level_.get());
    const std::pair<const tArrow*, std::size_t> key{event->arrow.get(), place};
    byRoute_.insert(std::upper_bound(byRoute_.begin(), byRoute_.end(), key), key);
}

void Simulation::takeLast() {
    const tGameEventRef event = events_.back();
    events_.pop_back();
    if (!event || !event->arrow) return;
    replay_.pop(*event);
    const std::pair<const tArrow*, std::size_t> key{event->arrow.get(), events_.size()};
    const auto it = std::lower_bound(byRoute_.begin(), byRoute_.end(), key);
    if (it != byRoute_.end() && *it == key) byRoute_.erase(it);
}

void Simulation::append(const tArrowRef& route, int eventType, float time) {
    auto event = std::make_shared<tGameEvent>();
    event->eventType = eventType;
    event->arrow = route;
    event->time = time;
    append(event);
}

void Simulation::endStep() {
    if (!stepEnds_.empty() && stepEnds_.back() == events_.size()) return;  // nothing added
    stepEnds_.push_back(events_.size());
    undone_.clear();
}

void Simulation::addEvent(const tArrowRef& route, int eventType, float time) {
    append(route, eventType, time);
    endStep();
}

std::span<const tGameEventRef> Simulation::step(std::size_t k) const {
    const std::size_t begin = k == 0 ? 0 : stepEnds_[k - 1];
    return std::span<const tGameEventRef>(events_.data() + begin, stepEnds_[k] - begin);
}

bool Simulation::createRoute(const tCityRef& from, const tCityRef& toward, int arrowType) {
    if (!from || !toward) return false;
    for (const auto& open : openRoutes_) {
        if (open->from == from && open->toward == toward) {
            if (open->arrowType == arrowType) return false;  // that very route is already open
            append(open, tGameEvent::CLOSE, time_);
        } else if (open->from == toward && open->toward == from) {
            append(open, tGameEvent::CLOSE, time_);
        }
    }
    auto route = std::make_shared<tArrow>();
    route->from = from;
    route->toward = toward;
    route->arrowType = arrowType;
    route->startTime = time_;
    route->endTime = 1.0f;
    route->init();
    // The replaced route's close and the new route's create are one step.
    addEvent(route, tGameEvent::CREATE, time_);
    return true;
}

void Simulation::closeRoute(const tArrowRef& route) { addEvent(route, tGameEvent::CLOSE, time_); }

void Simulation::removeRoute(const tArrowRef& route) { addEvent(route, tGameEvent::REMOVE, route->startTime); }

bool Simulation::reopenRoute(const tArrowRef& route) {
    if (route->endTime == 1.0f) return false;
    addEvent(route, tGameEvent::REOPEN, route->endTime);
    return true;
}

bool Simulation::undo() {
    if (stepEnds_.empty()) return false;
    stepEnds_.pop_back();
    const std::size_t begin = stepEnds_.empty() ? 0 : stepEnds_.back();
    tList<tGameEvent> step(events_.begin() + static_cast<std::ptrdiff_t>(begin), events_.end());
    while (events_.size() > begin) takeLast();
    undone_.push_back(std::move(step));
    recompute();
    updateView();
    return true;
}

bool Simulation::redo() {
    if (undone_.empty()) return false;
    // The same events, ids and all: the log is again exactly what it was before the undo.
    for (const auto& event : undone_.back()) append(event);
    undone_.pop_back();
    stepEnds_.push_back(events_.size());
    recompute();
    updateView();
    return true;
}

void Simulation::computeRouteList() {
    // Each route's events are walked in log order, one route after another. A create lists the
    // route (newest first in the result), a remove takes out its newest still-listed entry, and
    // the last create, close or reopen decides its end time.
    listed_.assign(events_.size(), false);
    for (std::size_t from = 0; from < byRoute_.size();) {
        std::size_t to = from;
        while (to < byRoute_.size() && byRoute_[to].first == byRoute_[from].first) ++to;
        tArrow& route = *events_[byRoute_[from].second]->arrow;
        createdStack_.clear();
        bool endSet = false;
        float endTime = 1.0f;
        for (std::size_t k = from; k < to; ++k) {
            const tGameEvent& e = *events_[byRoute_[k].second];
            switch (e.eventType) {
            case tGameEvent::CREATE:
                createdStack_.push_back(byRoute_[k].second);
                // An undone close must not leave its end mark behind.
                endSet = true;
                endTime = 1.0f;
                break;
            case tGameEvent::CLOSE:
                endSet = true;
                endTime = e.time;
                break;
            case tGameEvent::REOPEN:
                endSet = true;
                endTime = 1.0f;
                break;
            case tGameEvent::REMOVE:
                if (!createdStack_.empty()) createdStack_.pop_back();
                break;
            default:
                break;
            }
        }
        if (endSet) route.endTime = endTime;
        for (std::size_t i : createdStack_) listed_[i] = true;
        from = to;
    }
    allRoutes_.clear();
    for (std::size_t i = events_.size(); i-- > 0;)
        if (listed_[i]) allRoutes_.push_back(events_[i]->arrow);
}

tList<tArrow> Simulation::routesAt(float t) const {
    RouteReplay replay;
    for (const auto& e : events_)
        if (e) replay.push(*e, level_.get());
    replay.advanceTo(t);
    tList<tArrow> open;
    replay.openRoutes(open);
    return open;
}
