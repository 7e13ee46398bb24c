// One chapter's history under the player's plan: the route log with undo and redo, the population
// slices, the time cursor with the routes and famines in force there, and the targets.
#pragma once
#include <array>
#include <cstddef>
#include <span>
#include <vector>
#include "model/tGameEvent.h"
#include "model/tLevel.h"
#include "sim/RouteReplay.h"

class Simulation {
public:
    // Starts the chapter over: empty log, nothing to redo, slices recomputed, cursor at 0.
    void start(const tLevelRef& level);
    const tLevelRef& level() const { return level_; }
    // Empties the log and what could be redone, keeping the chapter and the cursor.
    void clearLog();

    // ---- The route log, the only record of the player's routes. ----
    // Every edit leaves the simulation whole: slices, targets, route list and what is in force at
    // the cursor are worked out again before it returns (see holdSlices for long runs of edits).
    // An edit forgets what could be redone. Each edit is one step of the history, whatever number
    // of events it adds: a new route that closes the one it replaces is undone and redone as a whole.
    const tList<const tGameEvent>& events() const { return events_; }
    // One event as a step of its own.
    void addEvent(const tArrowRef& route, tEventType eventType, float time);
    // A route from `from` toward `toward` opened at the cursor; a route open there on the same pair
    // is closed first. The new route, or null and nothing added when that very route is already
    // open there.
    tArrowRef createRoute(const tCityRef& from, const tCityRef& toward, tRouteType arrowType);
    void closeRoute(const tArrowRef& route);
    // At the route's own start time, so the remove sorts right after the create and the route is never open.
    void removeRoute(const tArrowRef& route);
    // At the close it takes back, so the route opens again from there on. False, and nothing added,
    // when the route already runs to the end of the time line.
    bool reopenRoute(const tArrowRef& route);

    // Undo takes back the last step made, whatever its events' times; redo puts back the last one
    // undone, the very same events. False when there was nothing to do.
    bool undo();
    bool redo();
    // Forgets what redo could put back (an edit that had to be taken back for good).
    void forgetUndone() { undone_.clear(); }
    bool canUndo() const { return !stepEnds_.empty(); }
    // Between these, every edit joins one step, which one undo takes back (a loaded plan code, a
    // solution put back). Nothing joins a step that holds no event.
    void beginGroup() { grouped_ = true; }
    void endGroup();
    bool grouped() const { return grouped_; }
    bool canRedo() const { return !undone_.empty(); }
    // The steps that undo can take back, and those that redo can put back.
    std::size_t undoDepth() const { return stepEnds_.size(); }
    std::size_t redoDepth() const { return undone_.size(); }
    // Step k of the log (from 0, oldest first): its events, in the order they were added.
    std::span<const tGameEventRef> step(std::size_t k) const;
    // What redo would put back, the next one last: each an undone step's events.
    const std::vector<tList<const tGameEvent>>& undoneSteps() const { return undone_; }

    // Works out every slice, the targets and the route list again. Edits do it themselves; this
    // is for measuring a whole recomputation.
    void recompute();
    // While held, edits bring only the route list and the cursor's routes up to date and owe the
    // slices and the targets, which letting go works out once: a long plan is played without a
    // sweep per edit.
    void holdSlices(bool hold);

    // Slices of city `index` (from 0, in the chapter's order) and of all cities together; slice i
    // stands for time i/200. Zero until the first recomputation.
    std::span<const tPopulation, kSliceCount> cityHistory(std::size_t index) const {
        return std::span<const tPopulation, kSliceCount>(cities_.data() + index * kSliceCount, kSliceCount);
    }
    std::span<const tPopulation, kSliceCount> totals() const { return totals_; }
    // The slice of that city, or nothing for a city of no chapter being played.
    const tPopulation* population(const tCityRef& city, int slice) const;
    // The same history for the screen's figures: worked out in double precision, so that a whole
    // number of people reads as one and people only moved add up to what there was (the float
    // slices above, which the targets are tested on, gain or lose a person over a long migration).
    // Worked out when first asked after a recomputation.
    std::span<const tPopulation, kSliceCount> shownHistory(std::size_t index) const {
        computeShown();
        return std::span<const tPopulation, kSliceCount>(shownCities_.data() + index * kSliceCount, kSliceCount);
    }
    std::span<const tPopulation, kSliceCount> shownTotals() const {
        computeShown();
        return shownTotals_;
    }
    const tPopulation* shownPopulation(const tCityRef& city, int slice) const;
    // The far-past slice a target is tested on: its city's, or all cities' for a target naming none;
    // null when it names a city the chapter does not have.
    const tPopulation* farPast(const tWinCond& target) const;
    const tPopulation* shownFarPast(const tWinCond& target) const;
    // Every target holds at the far end of the time line (as of the last recomputation).
    bool targetsMet() const { return targetsMet_; }
    // Every created, not removed route, newest first.
    const tList<const tArrow>& allRoutes() const { return allRoutes_; }
    // The plan's routes as a player counts them: the routes open over at least one step of the time
    // line. A route that never acts (closed where it opened, replaced at its own start) is none.
    // The one count the review, the kept won plan and par use.
    std::size_t routesThatAct() const;
    // Every stretch of the time line over which a route of the plan is open (see RouteReplay::spans).
    std::vector<RouteReplay::Span> openSpans() const;
    // Where a route of the log stops looking back from the present: the time of its last close,
    // or 1 (the far end of the time line) while open there; 1 for a route the log does not hold.
    float endTime(const tArrow& route) const;

    // ---- The time cursor and what is in force there. ----
    const float& time() const { return time_; }
    // Held to [0, 1] (a non-number is 0); returns true only when the cursor moves.
    bool setTime(float t);
    // The routes open at the cursor, in the order in which they were last opened.
    const tList<const tArrow>& openRoutes() const { return openRoutes_; }
    const tList<const tFamine>& faminesNow() const { return faminesNow_; }
    bool famineIn(const tCityRef& city) const;

    // The same questions at any time, answered afresh.
    tList<const tArrow> routesAt(float t) const;
    tList<const tFamine> faminesAt(float t) const;

private:
    // After every change of the log or the chapter: every slice, the targets, the route list, then
    // what is in force at the cursor.
    void settle();
    void updateView();
    // Every change of the log goes through these, which keep the sorted replay and the per-route
    // index in step with it. An edit appends its events, then closes its step.
    void append(const tGameEventRef& event);
    void append(const tArrowRef& route, tEventType eventType, float time);
    void endStep();
    void takeLast();
    template <class Number>
    struct Amounts {
        Number a = 0, b = 0;
    };
    void computeSlices();
    void computeShown() const;
    template <class Number>
    void sweep(std::vector<tPopulation>& cities, std::array<tPopulation, kSliceCount>& totals,
               std::vector<Amounts<Number>>& work) const;
    const tPopulation* sliceOf(const std::vector<tPopulation>& slices, const tCityRef& city, int slice) const;
    void computeRouteList();
    bool checkTargets() const;

    tLevelRef level_;
    tList<const tGameEvent> events_;
    std::vector<std::size_t> stepEnds_;       // where each step of the log ends, oldest first
    std::vector<tList<const tGameEvent>> undone_;  // undone steps, the last undone at the back
    float time_ = 0.0f;

    mutable RouteReplay replay_;  // the log in time order, for recomputations and cursor moves
    std::vector<std::pair<const tArrow*, std::size_t>> byRoute_;  // (route, place in the log), sorted

    std::vector<tPopulation> cities_;  // slice i of city c at c * kSliceCount + i
    std::array<tPopulation, kSliceCount> totals_{};
    bool targetsMet_ = false;
    tList<const tArrow> allRoutes_;
    tList<const tArrow> openRoutes_;
    tList<const tFamine> faminesNow_;
    std::vector<std::pair<const tArrow*, float>> endTimes_;  // by route, sorted

    // Scratch storage kept between recomputations so that none allocates once warm.
    std::vector<Amounts<float>> work_;
    struct Famine {
        float start, stop;
        double rate;
        std::size_t city;
    };
    mutable std::vector<Famine> famines_;
    // The shown figures, and whether the log or the chapter changed since they were worked out.
    mutable std::vector<tPopulation> shownCities_;
    mutable std::array<tPopulation, kSliceCount> shownTotals_{};
    mutable std::vector<Amounts<double>> shownWork_;
    mutable bool shownStale_ = true;
    bool slicesHeld_ = false, slicesOwed_ = false;
    bool grouped_ = false;
    // Ties between events at one time are broken by the order they were made in this log.
    int nextEventId_ = 0;
    std::vector<std::size_t> createdStack_;
    std::vector<bool> listed_;
};
