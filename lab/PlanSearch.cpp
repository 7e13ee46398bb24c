// Plan search: a beam over routes on coarse times, polished step by step, then a seeded local search.
#include "lab/PlanSearch.h"
#include <algorithm>
#include <array>
#include <ctime>
#include <cmath>
#include <random>
#include <set>
#include <tuple>

namespace {

// Targets are met with this much to spare in the score, so rounding to whole people cannot undo them.
constexpr double kMargin = 0.0005;
// Thresholds below this count as this when a miss is made relative.
constexpr double kSmallestScale = 0.05;
constexpr int kBeamWidth = 4;

// A time bar step as the shortest decimal that reads back to the same time.
std::string timeText(int ticks) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", static_cast<double>(ticks) / kTimeTicks);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

float tickTime(int ticks) { return static_cast<float>(ticks) / static_cast<float>(kTimeTicks); }

using Routes = std::vector<SearchRoute>;

bool better(const PlanScore& a, size_t aSize, const PlanScore& b, size_t bSize) {
    if (a.win != b.win) return a.win;
    if (a.shortfall != b.shortfall) return a.shortfall < b.shortfall;
    return aSize < bSize;
}

std::pair<int, int> pairOf(const SearchRoute& r) { return std::minmax(r.from, r.toward); }

bool pairFree(const Routes& plan, const SearchRoute& route, int skip = -1) {
    for (int i = 0; i < static_cast<int>(plan.size()); ++i)
        if (i != skip && pairOf(plan[i]) == pairOf(route)) return false;
    return true;
}

// The plan's routes in a fixed order, so that equal plans compare equal.
std::vector<std::tuple<int, int, int, int, int>> canonical(const Routes& plan) {
    std::vector<std::tuple<int, int, int, int, int>> key;
    for (const auto& r : plan) key.emplace_back(r.from, r.toward, r.type, r.start, r.end);
    std::sort(key.begin(), key.end());
    return key;
}

struct Candidate {
    Routes plan;
    PlanScore score;
};

class Search {
public:
    Search(const tLevelRef& level, const SearchOptions& options)
        : options_(options), evaluator_(level), random_(options.seed),
          began_(std::clock()) {
        std::vector<int> types;
        if (level->arrowOUR) types.push_back(1);
        if (level->arrowOTHER) types.push_back(2);
        if (level->arrowBOTH) types.push_back(3);
        const int cities = static_cast<int>(level->cities.size());
        for (int from = 1; from <= cities; ++from)
            for (int toward = 1; toward <= cities; ++toward)
                if (from != toward)
                    for (int type : types) kinds_.push_back({from, toward, type, 0, kTimeTicks});
        types_ = types;
        // Routes left open to the far past come first: among equal plans the plainest is met first.
        for (int start = 0; start < kTimeTicks; start += kTimeTicks / 4)
            for (int end = kTimeTicks; end > start; end -= kTimeTicks / 8) coarseTimes_.emplace_back(start, end);
        best_ = {{}, score({})};
    }

    tLabJob<SearchResult> run() {
        if (!best_.score.win && !kinds_.empty() && options_.maxRoutes > 0) {
            tLabJob<bool> widening = beam();
            LAB_AWAIT(stop_, widening);
            if (!best_.score.win) {
                tLabJob<bool> annealing = localSearch();
                LAB_AWAIT(stop_, annealing);
            }
        }
        if (best_.score.win) prune();
        SearchResult result;
        result.found = best_.score.win;
        result.routes = best_.plan;
        result.score = best_.score;
        result.seconds = elapsed();
        result.evaluations = evaluator_.evaluations();
        // A win found is an answer, whatever stopped the search after it.
        if (!result.found) result.stoppedBy = stop_;
        co_return result;
    }

private:
    // Processor time, so that a search on a busy machine gets as far as on an idle one.
    double elapsed() const { return static_cast<double>(std::clock() - began_) / CLOCKS_PER_SEC; }
    // Reading the processor clock costs a system call, about what a plan costs to play: it is read
    // once every kClockEvery questions.
    bool outOfTime() const {
        if (++sinceClock_ >= kClockEvery) {
            sinceClock_ = 0;
            lastElapsed_ = elapsed();
        }
        return lastElapsed_ >= options_.budgetSeconds;
    }
    bool done() const { return best_.score.win || outOfTime() || stop_ != tLabStop::none; }
    tLabProgress progress() const {
        return {.doing = "searching for a winning plan",
                .fraction = options_.budgetSeconds > 0 ? std::min(1.0, lastElapsed_ / options_.budgetSeconds) : 1.0,
                .plans = evaluator_.evaluations()};
    }

    PlanScore score(const Routes& plan) {
        const PlanScore s = evaluator_.evaluate(plan);
        if (better(s, plan.size(), best_.score, best_.plan.size())) {
            best_.plan.assign(plan.begin(), plan.end());
            best_.score = s;
        }
        return s;
    }

    // Widens the plans one route at a time: every kind of route on every coarse interval.
    tLabJob<bool> beam() {
        std::vector<Candidate> frontier{best_};
        for (int depth = 1; depth <= options_.maxRoutes && !done(); ++depth) {
            std::vector<Candidate> children;
            std::set<std::vector<std::tuple<int, int, int, int, int>>> seen;
            for (const auto& parent : frontier) {
                for (const auto& kind : kinds_) {
                    if (!pairFree(parent.plan, kind)) continue;
                    for (const auto& [start, end] : coarseTimes_) {
                        if (done()) co_return false;
                        Routes plan = parent.plan;
                        plan.push_back({kind.from, kind.toward, kind.type, start, end});
                        if (!seen.insert(canonical(plan)).second) continue;
                        children.push_back({plan, score(plan)});
                        stop_ = co_yield progress();
                    }
                }
            }
            std::sort(children.begin(), children.end(), [](const Candidate& a, const Candidate& b) {
                return better(a.score, a.plan.size(), b.score, b.plan.size());
            });
            if (children.size() > kBeamWidth) children.resize(kBeamWidth);
            for (auto& child : children) {
                if (done()) co_return false;
                tLabJob<bool> polishing = polish(child);
                LAB_AWAIT(stop_, polishing);
            }
            frontier = std::move(children);
        }
        co_return true;
    }

    // Moves each time of each route, in shrinking steps, while that helps.
    // `c` outlives the job: the caller runs it to its end at once.
    tLabJob<bool> polish(Candidate& c) {
        static constexpr int kSteps[] = {kTimeTicks / 8, kTimeTicks / 40, kTimeTicks / 80, 2, 1};
        static constexpr int kSigns[] = {-1, 1};
        for (int step : kSteps) {
            bool improved = true;
            while (improved && !done()) {
                improved = false;
                for (size_t i = 0; i < c.plan.size() && !done(); ++i) {
                    for (int field = 0; field < 2; ++field) {
                        for (int sign : kSigns) {
                            Routes plan = c.plan;
                            int& t = field == 0 ? plan[i].start : plan[i].end;
                            t += sign * step;
                            if (!valid(plan[i])) continue;
                            const PlanScore s = score(plan);
                            if (better(s, plan.size(), c.score, c.plan.size())) {
                                c = {plan, s};
                                improved = true;
                            }
                            stop_ = co_yield progress();
                        }
                    }
                }
            }
        }
        co_return true;
    }

    static bool valid(const SearchRoute& r) { return r.start >= 0 && r.end <= kTimeTicks && r.start < r.end; }

    // One random change: a time moved, a type or direction changed, a route added, moved or dropped.
    // Into `next`, whose storage is reused from plan to plan: the loop allocates nothing once warm.
    void mutate(const Routes& plan, Routes& next) {
        std::uniform_int_distribution<int> pick(0, 5);
        for (int attempt = 0; attempt < 20; ++attempt) {
            next.assign(plan.begin(), plan.end());
            const int move = next.empty() ? 4 : pick(random_);
            const int i = next.empty() ? 0 : std::uniform_int_distribution<int>(0, int(next.size()) - 1)(random_);
            if (move <= 1) {
                static const int steps[] = {1, 2, 5, 10, 20, 50, 100};
                const int step = steps[std::uniform_int_distribution<int>(0, 6)(random_)];
                int& t = move == 0 ? next[i].start : next[i].end;
                t += std::bernoulli_distribution(0.5)(random_) ? step : -step;
            } else if (move == 2) {
                if (types_.size() < 2) continue;
                next[i].type = types_[std::uniform_int_distribution<int>(0, int(types_.size()) - 1)(random_)];
            } else if (move == 3) {
                std::swap(next[i].from, next[i].toward);
            } else if (move == 4) {
                if (static_cast<int>(next.size()) >= options_.maxRoutes) continue;
                SearchRoute r = kinds_[std::uniform_int_distribution<size_t>(0, kinds_.size() - 1)(random_)];
                r.start = std::uniform_int_distribution<int>(0, kTimeTicks / 50 - 1)(random_) * 50;
                r.end = std::uniform_int_distribution<int>(r.start / 50 + 1, kTimeTicks / 50)(random_) * 50;
                if (!pairFree(next, r)) continue;
                next.push_back(r);
            } else {
                if (next.size() > 1 && std::bernoulli_distribution(0.5)(random_)) {
                    next.erase(next.begin() + i);
                } else {
                    const SearchRoute& k = kinds_[std::uniform_int_distribution<size_t>(0, kinds_.size() - 1)(random_)];
                    next[i].from = k.from;
                    next[i].toward = k.toward;
                    next[i].type = k.type;
                    if (!pairFree(next, next[i], i)) continue;
                }
            }
            if (std::all_of(next.begin(), next.end(), valid)) return;
        }
        next.assign(plan.begin(), plan.end());
    }

    // Annealing from the best plan so far, restarted from it whenever a run goes stale.
    tLabJob<bool> localSearch() {
        Candidate current = best_;
        double temperature = 0.05;
        int stale = 0;
        Routes plan;
        while (!done()) {
            mutate(current.plan, plan);
            const PlanScore s = score(plan);
            stop_ = co_yield progress();
            const double worse = s.shortfall - current.score.shortfall;
            if (worse <= 0.0 || std::uniform_real_distribution<double>(0.0, 1.0)(random_) < std::exp(-worse / temperature)) {
                current.plan.assign(plan.begin(), plan.end());
                current.score = s;
            }
            temperature = std::max(0.001, temperature * 0.999);
            if (worse < 0.0) stale = 0;
            else if (++stale > 400) {
                current = best_;
                temperature = 0.05;
                stale = 0;
            }
        }
        co_return true;
    }

    // Drops routes that the win does not need, to hand back the plainest plan.
    void prune() {
        for (size_t i = best_.plan.size(); i-- > 0;) {
            Routes plan = best_.plan;
            plan.erase(plan.begin() + static_cast<long>(i));
            const PlanScore s = evaluator_.evaluate(plan);
            if (s.win) best_ = {plan, s};
        }
    }

    SearchOptions options_;
    tLabStop stop_ = tLabStop::none;
    PlanEvaluator evaluator_;
    std::mt19937 random_;
    std::clock_t began_;
    static constexpr int kClockEvery = 64;
    mutable int sinceClock_ = kClockEvery;
    mutable double lastElapsed_ = 0.0;
    std::vector<SearchRoute> kinds_;
    std::vector<int> types_;
    std::vector<std::pair<int, int>> coarseTimes_;
    Candidate best_;
};

}  // namespace

namespace {

// The step from which an event at `ticks` acts: the first whose start (i - 1) / 200 is not before
// it, compared in floats as the replay compares them.
const std::array<int, kTimeTicks + 1>& stepOfTick() {
    static const std::array<int, kTimeTicks + 1> table = [] {
        std::array<int, kTimeTicks + 1> t{};
        for (int tick = 0; tick <= kTimeTicks; ++tick) {
            int i = 1;
            while (i <= kSliceCount - 1 && static_cast<float>(i - 1) / 200.0f < tickTime(tick)) ++i;
            t[static_cast<std::size_t>(tick)] = i;
        }
        return t;
    }();
    return table;
}

}  // namespace

PlanEvaluator::PlanEvaluator(const tLevelRef& level) : level_(level), sweep_(level) {}

void PlanEvaluator::build(const std::vector<SearchRoute>& routes) { buildSim(routes); }

void PlanEvaluator::buildSim(const std::vector<SearchRoute>& routes) const {
    simStale_ = false;
    if (sim_.level() != level_) sim_.start(level_);
    // The slices are worked out once, after the last edit.
    sim_.holdSlices(true);
    sim_.clearLog();
    const auto& cities = level_->cities;
    for (const auto& r : routes) {
        sim_.setTime(tickTime(r.start));
        tRouteType type = tRouteType::BOTH;
        if (!routeTypeOf(r.type, type)) continue;
        const tArrowRef arrow = sim_.createRoute(cities[r.from - 1], cities[r.toward - 1], type);
        if (!arrow || r.end >= kTimeTicks) continue;
        sim_.setTime(tickTime(r.end));
        sim_.closeRoute(arrow);
    }
    sim_.holdSlices(false);
}

const Simulation& PlanEvaluator::sim() const {
    if (simStale_) buildSim(simOwes_);
    return sim_;
}

// Routes the sweep plays as the Simulation would: valid, on cities of the chapter, each on a pair
// of cities no other route of the plan uses (so none replaces another), in the order they open.
bool PlanEvaluator::sweepable(const std::vector<SearchRoute>& routes) {
    const int cities = static_cast<int>(level_->cities.size());
    order_.clear();
    for (std::size_t k = 0; k < routes.size(); ++k) {
        const SearchRoute& r = routes[k];
        if (r.from < 1 || r.from > cities || r.toward < 1 || r.toward > cities || r.from == r.toward) return false;
        if (r.start < 0 || r.start > kTimeTicks || r.end < 0 || r.end > kTimeTicks) return false;
        for (std::size_t j = 0; j < k; ++j)
            if (std::minmax(routes[j].from, routes[j].toward) == std::minmax(r.from, r.toward)) return false;
        order_.emplace_back(r.start, k);
    }
    std::sort(order_.begin(), order_.end());
    sweepRoutes_.clear();
    const auto& step = stepOfTick();
    for (const auto& [start, k] : order_) {
        const SearchRoute& r = routes[k];
        tRouteType type = tRouteType::BOTH;
        if (!routeTypeOf(r.type, type)) continue;
        const int end = r.end >= kTimeTicks ? kSliceCount : step[static_cast<std::size_t>(r.end)];
        sweepRoutes_.push_back({r.from - 1, r.toward - 1, type, step[static_cast<std::size_t>(start)], end});
    }
    return true;
}

tPopulation PlanEvaluator::farPast(int cityId) const {
    const bool city = cityId >= 1 && static_cast<std::size_t>(cityId) <= level_->cities.size();
    if (swept_) return city ? sweep_.farPast(static_cast<std::size_t>(cityId - 1)) : sweep_.farPastTotal();
    return city ? sim_.cityHistory(static_cast<std::size_t>(cityId - 1))[kSliceCount - 1] : sim_.totals()[kSliceCount - 1];
}

PlanScore PlanEvaluator::evaluate(const std::vector<SearchRoute>& routes) {
    ++evaluations_;
    PlanScore s;
    const tLevel& level = *level_;
    const bool swept = swept_ = sweepable(routes);
    if (swept) {
        sweep_.play(sweepRoutes_);
        simOwes_ = routes;
        simStale_ = true;
        s.win = sweep_.targetsMet();
    } else {
        build(routes);
        s.win = sim_.targetsMet();
    }
    for (const auto& target : level.winConds) {
        const tCityRef city = level.city(target->cityId);
        const tPopulation far = farPast(city ? target->cityId : 0);
        const double value = target->peopleId == 1 ? far.a : far.b;
        const double threshold = target->number;
        const double miss = target->condType == 1 ? threshold + kMargin - value : value - threshold + kMargin;
        if (std::isnan(miss)) s.shortfall += 1.0e6;  // an amount that is no number meets nothing
        else if (miss > 0.0) s.shortfall += miss / std::max(std::fabs(threshold), kSmallestScale);
    }
    return s;
}

tLabJob<SearchResult> searchPlanJob(tLevelRef level, SearchOptions options) {
    // The bounds are asked once before the search's tables are made: under a memory bound already
    // passed, making them would fail as an allocation, where it should stop as the bound.
    if (const tLabStop stop = co_yield tLabProgress{.doing = "searching", .fraction = 0.0}; stop != tLabStop::none) {
        SearchResult none;
        none.stoppedBy = stop;
        co_return none;
    }
    Search search(level, options);
    tLabJob<SearchResult> work = search.run();
    tLabStop stop = tLabStop::none;
    LAB_AWAIT(stop, work);
    co_return work.take();
}

SearchResult searchPlan(const tLevelRef& level, const SearchOptions& options, const tLabControl& control) {
    return searchPlanJob(level, options).run(control);
}

std::string planText(const std::vector<SearchRoute>& routes) {
    std::string text;
    int cursor = 0;
    auto moveCursor = [&](int ticks) {
        if (ticks != cursor) text += "time " + timeText(ticks) + "\n";
        cursor = ticks;
    };
    for (const auto& r : routes) {
        moveCursor(r.start);
        text += "create " + std::to_string(r.from) + " " + std::to_string(r.toward) + " " + std::to_string(r.type) + "\n";
        if (r.end < kTimeTicks) {
            moveCursor(r.end);
            text += "close " + std::to_string(r.from) + " " + std::to_string(r.toward) + "\n";
        }
    }
    return text;
}
