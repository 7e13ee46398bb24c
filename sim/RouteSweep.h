// Plays plans of timed routes on a chapter's slices for the lab's searches, giving bit for bit the
// far past and the verdict the Simulation gives the same plan, without its event log.
#pragma once
#include <array>
#include <cstddef>
#include <span>
#include <vector>
#include "model/tArrow.h"
#include "model/tLevel.h"

// What makes it fast: the plan is compared with the one played before, and the slices are worked
// out again only from the first step at which the routes open there differ; cities that no route
// touches keep the empty plan's history, worked out once; nothing is allocated once warm.
class RouteSweep {
public:
    // A route open over the steps firstStep <= i < endStep (1 to 200; step i makes slice i, and a
    // route opened at time t acts from the first step whose start (i - 1) / 200 is not before t).
    struct Route {
        int from = 0, toward = 1;  // cities from 0; people move from `toward` to `from`
        tRouteType type = tRouteType::OUR;
        int firstStep = 1, endStep = kSliceCount;
        bool operator==(const Route&) const = default;
    };

    explicit RouteSweep(const tLevelRef& level);

    // `routes` in the order they were opened (by opening time, then by when they were drawn), each on
    // a pair of cities of its own. Then every target is tested as the Simulation tests it.
    void play(std::span<const Route> routes);
    bool targetsMet() const { return targetsMet_; }
    // The far-past slice of a city (from 0), and of all cities together.
    const tPopulation& farPast(std::size_t city) const;
    const tPopulation& farPastTotal() const { return total_; }

private:
    struct Famine {
        std::size_t city;
        double rate;
    };
    void sweepFrom(int step);
    template <bool OurLives, bool OtherLives>
    void sweepSteps(int step);
    bool openAt(const Route& r, int step) const { return r.firstStep <= step && step < r.endStep; }
    int firstDifference(std::span<const Route> routes) const;

    tLevelRef level_;
    std::size_t cities_ = 0;
    double our_[3] = {}, other_[3] = {};  // aggression, mortality, migration
    std::vector<std::vector<Famine>> faminesAt_;  // by step, in the chapter's order
    std::vector<double> rate_[2];                 // [route pair]: migration per step of each people
    std::vector<tPopulation> empty_;              // the empty plan's slices, [step * cities + city]
    std::vector<tPopulation> slices_;             // this plan's, valid for the cities it touches
    std::vector<Route> routes_;                   // the plan played last
    std::vector<int> activeFrom_;                 // by city: the first step a route touching it is open
    std::vector<std::size_t> touchedList_;        // the cities some route of the plan touches, by activeFrom_
    std::vector<double> rates_[2];                // by route of the plan
    std::vector<tPopulation> work_;               // every city at the step being made
    std::vector<tPopulation> far_;
    tPopulation total_{};
    bool targetsMet_ = false;
};
