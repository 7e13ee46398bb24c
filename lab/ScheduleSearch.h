// A search over the schedules of a few sets of route kinds for a plan that wins: the sets a proof
// could not rule out, each kind one route open over one stretch.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>
#include "lab/RouteBounds.h"
#include "model/tLevel.h"

// A route is open over one stretch: a start time set at an earlier cursor than a reopen made before
// it takes that reopen back (sim/RouteReplay.h), so no route acts again after a gap. (The search
// still writes a second stretch as plan lines where it has one; it never makes one now.)
struct ScheduleFind {
    std::string plan;     // the winning plan's lines, played back by the Simulation to a win
    std::size_t set = 0;  // which of the sets it is built from
};

// Searches the sets whose kinds each lie on a pair of cities of their own (one route per pair at a
// time makes the others' schedules depend on one another), in rounds of growing effort: every set
// left in the race gets fresh local searches from seeds of its own, four times as many each round,
// and only the nearest quarter goes on. At most `evaluations` plans are played in all, shared out to
// `threads` threads; what it finds does not depend on the number of threads.
class ScheduleRace {
public:
    ScheduleRace(tLevelRef level, std::vector<std::vector<RouteKind>> sets, long evaluations, int threads);
    // A few local searches on each thread; the caller may pause between batches.
    void runBatch();
    bool done() const { return pieces_.empty(); }
    // How many of the sets were raced: those whose kinds lie on pairs of cities of their own.
    std::size_t raced() const { return raced_; }
    // A plan of at most as many routes as a set has kinds that wins, once the race is done.
    const std::optional<ScheduleFind>& found() const { return found_; }

private:
    struct Piece {
        std::size_t place;  // in alive_
        int restart;
        double margin;
        std::string plan;
    };
    void startRound();

    tLevelRef level_;
    std::vector<std::vector<RouteKind>> sets_;
    long left_;
    int threads_;
    int round_ = 0;
    std::vector<std::size_t> alive_;  // the sets still in the race
    std::vector<Piece> pieces_;       // this round's local searches
    std::size_t next_ = 0;
    std::size_t raced_ = 0;
    std::optional<ScheduleFind> found_;
};
