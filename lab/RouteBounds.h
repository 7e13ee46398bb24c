// Bounds on what any schedule of a few kinds of route can do to a chapter's far past, for proofs
// that no plan built from those kinds wins.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>
#include "model/tLevel.h"

// A kind of route: which cities it joins and which people it carries, whenever it is open.
struct RouteKind {
    int from = 0, toward = 0;  // cities numbered from 0; people move from `toward` to `from`
    int type = 1;              // 1 our people, 2 the other people, 3 both
    bool carries(int people) const { return people == 0 ? type != 2 : type != 1; }
};

// People are moved only from a route's `toward` city to its `from` city, and every step each city's
// amount of one people is multiplied by its famines, its mortality and a factor from the other people
// living there. Those factors lie between bounds that hold whatever the plan (the other people's
// amount in a city never exceeds the bound on that people's total), and the migration of a step
// only moves people along routes. So, for each person of the present, the far past holds at most
// what the best path through the cities makes of them, and at least what the worst one does, where
// a path may follow any of the kinds at any step, several in one step: every schedule of the kinds,
// with any number of routes of each, reopened as often as wished, lies inside these bounds.
class RouteBounds {
public:
    explicit RouteBounds(const tLevel& level);
    // False when the chapter is outside what the bounds assume (a negative or non-number amount,
    // a profile or famine that could make people negative): then nothing is refuted.
    bool usable() const { return usable_; }

    // The rules, in the order they are tried; each is a bound that holds for every schedule.
    enum Rule {
        kReach,     // one target's city (or all cities) cannot get or lose enough of its people
        kTogether,  // the targets of one people on several cities need more than can reach them all
        kCapacity,  // what enters a target's city late enough to keep its people is held by the routes' speed
        kCityCaps,  // the three above again, with what each city can hold in place of each people's total
        kBothPeoples,  // a weighted total of both peoples that living together cannot raise, less what famines must take
        kRuleCount
    };
    struct Refutation {
        Rule rule = kReach;
        int target = -1;  // the target refuted (its place in the chapter's list), or the first of several
    };
    // Why no schedule of `kinds` can meet every target, or nothing when each rule lets them all through.
    std::optional<Refutation> refute(std::span<const RouteKind> kinds) const;

    // Whether a step with the kind closed leaves its two cities exactly as they were: no famine
    // there, no mortality, no people thinning or swelling the other. Then a single route of the kind
    // makes the far past depend only on how many steps it is open, not on which.
    bool stillWhenClosed(const RouteKind& kind) const;

    // The bounds on the far-past amount a target tests, for the tests and the account.
    struct Range {
        double low, high;
    };
    Range farPast(std::span<const RouteKind> kinds, std::size_t target) const;

private:
    static constexpr int kSteps = 200;
    using Reach = std::array<uint32_t, 32>;  // city -> the cities its people can reach within a step
    // What a set of kinds allows: where each people can go, and the least that stays in each city.
    struct Allowed {
        Reach reach[2];
        std::vector<double> kept[2];  // [p][(i - 1) * cities + y]: least of p in y at step i's aggression
        uint32_t keptCities[2] = {0, 0};  // where `kept` is written; elsewhere the least is none
        std::vector<double> most[2];  // the most, likewise, once refined; before, each people's cap
        bool refined = false;
    };
    double leastOf(const Allowed& a, int p, int i, int y) const {
        return a.keptCities[p] >> y & 1u ? a.kept[p][static_cast<std::size_t>((i - 1) * cities_ + y)] : 0.0;
    }
    double mostOf(const Allowed& a, int p, int i, int y) const {
        return a.refined ? a.most[p][static_cast<std::size_t>((i - 1) * cities_ + y)] : cap_[p][static_cast<std::size_t>(i - 1)];
    }
    void refine(Allowed& allowed) const;
    void keep(Allowed& allowed, std::span<const RouteKind> kinds, bool assumeTargets) const;
    void presence(Allowed& allowed, std::span<const RouteKind> kinds) const;
    std::optional<Refutation> refuteWith(std::span<const RouteKind> kinds, Allowed& allowed, bool refined) const;
    // With `assumeTargets`, what the targets force to be present where a winning plan ends is kept too.
    void allowed(std::span<const RouteKind> kinds, bool assumeTargets, Allowed& out) const;
    // The most of a people that can cross into `city` in one step, one route on each pair at a time.
    double inflowPerStep(std::span<const RouteKind> kinds, int people, int city) const;
    // The most of a people that can leave `city` in one step, likewise.
    double outflowPerStep(std::span<const RouteKind> kinds, int people, int city) const;
    // `cities` a mask of the cities whose far past is summed, or ~0 for all.
    double bound(const Allowed& allowed, int people, uint32_t cities, bool upper) const;
    double capacityBound(std::span<const RouteKind> kinds, const Allowed& allowed, int people, int city) const;
    bool bothPeoplesShort(const Allowed& allowed) const;

    bool usable_ = true;
    int cities_ = 0;
    std::vector<double> present_[2];
    std::vector<double> famine_;     // [(i - 1) * cities + y]: the famines' factor at step i
    std::vector<double> cap_[2];     // [p][i - 1]: most of people p in all cities at step i's aggression
    double mortality_[2] = {1, 1};
    double thinning_[2] = {0, 0};    // how much of p the other people's presence removes, per person
    double speed_[2] = {0, 0};
    double growth_ = 1.0;            // the rounding allowance over the whole time line
    std::vector<float> distance_;    // [from * cities + toward]: squared pixels, as the routes measure it
    bool neverGrows_[2] = {true, true};  // no factor of p above one but for the rounding allowance
    struct Target {
        int city;  // from 0, or -1 for all cities
        int people;
        bool greater;
        double threshold;
        int place;  // in the chapter's list
    };
    std::vector<Target> targets_;
};
