// The one door for edits of a plan: the game's planning screen, plan files and the lab all change a
// chapter's history only through `tWorkbench::apply`, so what is refused, and why, is the same for each.
#pragma once
#include <string>
#include "sim/Plan.h"

// Why an action was not carried out; NONE when it was.
enum class tRefusal {
    NONE,
    HISTORY_FULL,         // the history holds kMostPlanSteps edits
    NO_SUCH_CITY,         // a city number the chapter does not have
    SAME_CITY,            // a route from a city toward itself
    TYPE_NOT_OFFERED,     // the chapter offers no routes carrying those people
    ALREADY_OPEN,         // that very route is open at the cursor
    NO_ROUTE_AT_CURSOR,   // no route between those cities is open at the cursor
    NO_SUCH_ROUTE,        // the plan has made no route of that number
    NOT_ON_MAP,           // the route was removed
    NOT_OPEN_AT_CURSOR,   // the route is closed (or not yet open) at the cursor
    OPEN_TO_FAR_PAST,     // reopening a route that already runs to the far past
    NOTHING_TO_UNDO,
    NOTHING_TO_REDO,
    UNDO_IN_GROUP,        // undo or redo between "begin" and "end"
    GROUP_ALREADY_OPEN,
    NO_GROUP_OPEN,
};

struct tEditResult {
    tRefusal refusal = tRefusal::NONE;
    std::string why;   // the refusal in the lab's words, naming cities and routes by number
    tArrowRef route;   // the route made or acted on
    bool done() const { return refusal == tRefusal::NONE; }
};

class tWorkbench {
public:
    explicit tWorkbench(Simulation& sim) : sim_(sim) {}
    tWorkbench(const tWorkbench&) = delete;
    tWorkbench& operator=(const tWorkbench&) = delete;

    // The chapter started afresh: empty history, no route made, cursor at the present.
    void start(const tLevelRef& level);
    const Simulation& sim() const { return sim_; }

    // Checks the action against the chapter and the history, then carries it out through the
    // simulation (which settles before it returns). A refused action changes nothing.
    tEditResult apply(const PlanAction& action);

    // A route's number among those this workbench has made (from 1; 0: none).
    int numberOf(const tArrowRef& route) const;

    // A group left open (a plan that ends inside one) ends here, keeping what it holds as one step.
    void closeGroup();
    // The last edit taken back for good, as if never made (undo, then nothing left to redo of it).
    void takeBack();
    // For long runs of actions (see Simulation::holdSlices).
    void holdSlices(bool hold) { sim_.holdSlices(hold); }

private:
    tEditResult refuse(tRefusal refusal, std::string why) const { return {refusal, std::move(why), nullptr}; }
    // The route an action names, or the refusal that says why there is none.
    tEditResult find(const PlanAction& action) const;

    Simulation& sim_;
    PlanRoutes made_;
};

// The route type's people as the lab names them ("1 (our people)"), for messages.
std::string routeTypeWords(tRouteType type);
