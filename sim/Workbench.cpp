// The edit door: every action checked against the chapter and the history, then carried out.
#include "sim/Workbench.h"

#include <algorithm>
#include <cstdio>

namespace {

// Nine significant digits are enough to tell any two floats apart, so a time copied from a message
// leads back to the same cursor. The price is that 0.1 reads as 0.100000001.
std::string timeWords(float time) {
    char when[32];
    std::snprintf(when, sizeof when, "%.9g", time);
    return when;
}

bool offered(const tLevel& level, tRouteType type) {
    switch (type) {
    case tRouteType::OUR: return level.arrowOUR;
    case tRouteType::OTHER: return level.arrowOTHER;
    case tRouteType::BOTH: return level.arrowBOTH;
    }
    // Reached only by a value outside the enumeration, which is then refused like a type the
    // chapter does not offer.
    return false;
}

bool listed(const tList<const tArrow>& routes, const tArrowRef& route) {
    return std::find(routes.begin(), routes.end(), route) != routes.end();
}

}  // namespace

std::string routeTypeWords(tRouteType type) {
    switch (type) {
    case tRouteType::OUR: return "1 (our people)";
    case tRouteType::OTHER: return "2 (the other people)";
    case tRouteType::BOTH: return "3 (both peoples)";
    }
    return "?";
}

// The made routes are dropped together with the log, so numbering begins at 1 again and no number
// can reach a route of the previous chapter.
void tWorkbench::start(const tLevelRef& level) {
    sim_.start(level);
    made_.clear();
}

// A number is the route's place in `made_` plus one. It stays valid because `made_` only grows
// until the next `start`: undoing or removing a route does not take it out or shift those after
// it.
int tWorkbench::numberOf(const tArrowRef& route) const {
    const auto found = std::find(made_.begin(), made_.end(), route);
    return found == made_.end() ? 0 : static_cast<int>(found - made_.begin()) + 1;
}

void tWorkbench::takeBack() {
    // The undo places the step among those redo can put back, so that list is emptied right after.
    // When there was nothing to undo, the list is left alone.
    if (sim_.undo()) sim_.forgetUndone();
}

void tWorkbench::closeGroup() {
    if (sim_.grouped()) sim_.endGroup();
}

// A positive route number decides alone, and the cities are then ignored. Otherwise the pair is
// looked up among the routes open at the cursor, in the given direction: a route from 1 toward 2
// is not found as 2 toward 1.
tEditResult tWorkbench::find(const PlanAction& action) const {
    if (action.route > 0) {
        const std::string name = "route #" + std::to_string(action.route);
        if (static_cast<std::size_t>(action.route) > made_.size())
            return refuse(tRefusal::NO_SUCH_ROUTE,
                          "no " + name + ": the plan has made " + std::to_string(made_.size()) + " routes so far");
        const tArrowRef& route = made_[static_cast<std::size_t>(action.route) - 1];
        // `allRoutes` covers the whole time line, so a route closed at the cursor passes here. One
        // that was removed, or whose creation was undone, does not.
        if (!listed(sim_.allRoutes(), route)) return refuse(tRefusal::NOT_ON_MAP, name + " is not on the map");
        return {tRefusal::NONE, "", route};
    }
    const tLevel& level = *sim_.level();
    const tCityRef p = level.city(action.from), q = level.city(action.toward);
    for (const auto& route : sim_.openRoutes())
        if (route->from == p && route->toward == q) return {tRefusal::NONE, "", route};
    return refuse(tRefusal::NO_ROUTE_AT_CURSOR, "no open route from city " + std::to_string(action.from) +
                                                    " toward city " + std::to_string(action.toward) + " at time " +
                                                    timeWords(sim_.time()));
}

// Actions that need no existing route finish inside the switch. Close, remove and open leave it
// and share the lookup below. Each check comes before the call that changes the simulation, which
// is what keeps a refused action without effect.
tEditResult tWorkbench::apply(const PlanAction& action) {
    if (!sim_.level()) return refuse(tRefusal::NO_ROUTE_AT_CURSOR, "no chapter");
    const bool edits = action.kind == PlanAction::CREATE || action.kind == PlanAction::CLOSE ||
                       action.kind == PlanAction::REMOVE || action.kind == PlanAction::OPEN;
    // Every edit is kept, so that the plan can be played back as it was made: up to a length that
    // still plays back at once on entering the chapter, and that a plan file may hold.
    if (edits && sim_.undoDepth() >= kMostPlanSteps)
        return refuse(tRefusal::HISTORY_FULL,
                      "the history holds " + std::to_string(kMostPlanSteps) + " edits, as many as a plan may");
    switch (action.kind) {
    case PlanAction::TIME:
        // This cannot be refused: a time outside [0, 1] is brought to the nearer end, and a cursor
        // that does not move still counts as done.
        sim_.setTime(action.time);
        return {};
    case PlanAction::CREATE: {
        if (!offered(*sim_.level(), action.arrowType))
            return refuse(tRefusal::TYPE_NOT_OFFERED,
                          "this chapter offers no routes of type " + routeTypeWords(action.arrowType));
        const tCityRef from = sim_.level()->city(action.from), toward = sim_.level()->city(action.toward);
        const int cities = static_cast<int>(sim_.level()->cities.size());
        // This must come before the test for equal cities: two unknown numbers would both give a
        // null city, compare equal and be refused as the same city.
        for (const int n : {action.from, action.toward})
            if (!sim_.level()->city(n))
                return refuse(tRefusal::NO_SUCH_CITY,
                              "no city " + std::to_string(n) + " in this chapter (it has " + std::to_string(cities) + ")");
        if (from == toward) return refuse(tRefusal::SAME_CITY, "a route needs two different cities");
        tArrowRef route = sim_.createRoute(from, toward, action.arrowType);
        if (!route)
            return refuse(tRefusal::ALREADY_OPEN, "that route from city " + std::to_string(action.from) +
                                                      " toward city " + std::to_string(action.toward) +
                                                      " is open at time " + timeWords(sim_.time()) + " already");
        // Only a route really made gets a number, here the new size of `made_`. If its creation is
        // undone and redone, the same events return, so the route keeps that number.
        made_.push_back(route);
        return {tRefusal::NONE, "", std::move(route)};
    }
    case PlanAction::CLOSE:
    case PlanAction::REMOVE:
    case PlanAction::OPEN: break;
    case PlanAction::UNDO:
        if (sim_.grouped()) return refuse(tRefusal::UNDO_IN_GROUP, "no undo between \"begin\" and \"end\"");
        if (!sim_.undo()) return refuse(tRefusal::NOTHING_TO_UNDO, "nothing to undo");
        return {};
    case PlanAction::REDO:
        if (sim_.grouped()) return refuse(tRefusal::UNDO_IN_GROUP, "no redo between \"begin\" and \"end\"");
        if (!sim_.redo()) return refuse(tRefusal::NOTHING_TO_REDO, "nothing to redo");
        return {};
    case PlanAction::BEGIN:
        // The simulation keeps a single flag for grouping, so groups cannot nest: an inner "end"
        // would close the outer group as well.
        if (sim_.grouped()) return refuse(tRefusal::GROUP_ALREADY_OPEN, "\"begin\" inside a group");
        sim_.beginGroup();
        return {};
    case PlanAction::END:
        if (!sim_.grouped()) return refuse(tRefusal::NO_GROUP_OPEN, "\"end\" with no group begun");
        sim_.endGroup();
        return {};
    }
    // `find` returns the result that is handed back at the end, and `route` refers into it, so
    // `found` has to outlive every use below.
    tEditResult found = find(action);
    if (!found.done()) return found;
    const tArrowRef& route = found.route;
    const std::string name = action.route > 0 ? "route #" + std::to_string(action.route) : "that route";
    if (action.kind == PlanAction::CLOSE) {
        // A close acts where the route is in force: a ghost, or a route not yet open, has nothing to close.
        if (!listed(sim_.openRoutes(), route))
            return refuse(tRefusal::NOT_OPEN_AT_CURSOR, name + " is not open at time " + timeWords(sim_.time()));
        sim_.closeRoute(route);
    } else if (action.kind == PlanAction::REMOVE) {
        // The cursor plays no part for a route named by number: one that is closed there can still
        // be removed.
        sim_.removeRoute(route);
    } else if (!sim_.reopenRoute(route)) {
        // The call in the condition is the edit itself. When it returns false it has added
        // nothing, so refusing here leaves the log as it was.
        return refuse(tRefusal::OPEN_TO_FAR_PAST, name + " is open to the far past already");
    }
    return found;
}
