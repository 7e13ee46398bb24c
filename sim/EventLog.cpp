// The route event log: the player's only record of routes, its undo and its two replays.
#include <unordered_map>
#include "game/tGame.h"
#include "sim/RouteReplay.h"

int tGame::addEvent(const tArrowRef& arrow, int eventType, float time) {
    auto event = std::make_shared<tGameEvent>();
    event->eventType = eventType;
    event->arrow = arrow;
    event->time = time;
    events.push_back(event);
    buttonUndo->setActive(1);
    return 0;
}

int tGame::undoEvent() {
    if (events.empty()) return 0;
    events.pop_back();
    if (events.empty()) buttonUndo->setActive(0);
    updateSlices();
    updateView();
    return 0;
}

int tGame::createArrow(const tCityRef& from, const tCityRef& toward, int arrowType) {
    if (!from || !toward) return 0;
    for (const auto& open : currentArrows) {
        if (open->from == from && open->toward == toward) {
            if (open->arrowType == arrowType) return 0;  // that very route is already open
            closeArrow(open);
        } else if (open->from == toward && open->toward == from) {
            closeArrow(open);
        }
    }
    auto arrow = std::make_shared<tArrow>();
    arrow->from = from;
    arrow->toward = toward;
    arrow->arrowType = arrowType;
    arrow->startTime = CurrentTime;
    arrow->endTime = 1.0f;
    arrow->init();
    addEvent(arrow, tGameEvent::CREATE, CurrentTime);
    return 0;
}

int tGame::closeArrow(const tArrowRef& arrow) { return addEvent(arrow, tGameEvent::CLOSE, CurrentTime); }

int tGame::removeArrow(const tArrowRef& arrow) {
    // At its own start time, so the remove sorts right after the create and the route is never open.
    return addEvent(arrow, tGameEvent::REMOVE, arrow->startTime);
}

int tGame::openArrow(const tArrowRef& arrow) {
    if (arrow->endTime == 1.0f) return 0;
    // At the close it takes back, so the route opens again from there on, as the time bar shows it.
    return addEvent(arrow, tGameEvent::REOPEN, arrow->endTime);
}

tList<tArrow> tGame::getArrows(float t) const {
    RouteReplay replay(events);
    replay.advanceTo(t);
    return replay.open();
}

tList<tArrow> tGame::getAllArrow() const {
    // Walked in log order. Newest first means reverse creation order; a remove takes out the
    // newest still-listed entry of its route, the one a front-to-back search would find first.
    tList<tArrow> created;
    std::vector<char> listed;
    std::unordered_map<const tArrow*, std::vector<std::size_t>> entries;
    for (const auto& e : events) {
        if (!e || !e->arrow) continue;
        switch (e->eventType) {
        case tGameEvent::CREATE:
            // An undone close must not leave its end mark behind.
            e->arrow->endTime = 1.0f;
            entries[e->arrow.get()].push_back(created.size());
            created.push_back(e->arrow);
            listed.push_back(1);
            break;
        case tGameEvent::CLOSE:
            e->arrow->endTime = e->time;
            break;
        case tGameEvent::REOPEN:
            e->arrow->endTime = 1.0f;
            break;
        case tGameEvent::REMOVE: {
            auto it = entries.find(e->arrow.get());
            if (it != entries.end() && !it->second.empty()) {
                listed[it->second.back()] = 0;
                it->second.pop_back();
            }
            break;
        }
        default:
            break;
        }
    }
    tList<tArrow> result;
    for (std::size_t k = created.size(); k-- > 0;)
        if (listed[k]) result.push_back(created[k]);
    return result;
}
