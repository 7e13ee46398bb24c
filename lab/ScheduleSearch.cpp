// Local searches over the schedules of sets of route kinds, played on the RouteSweep and each win
// played again on the Simulation before it is given.
#include "lab/ScheduleSearch.h"
#include <algorithm>
#include <atomic>
#include <cmath>
#include <random>
#include <thread>
#include "lab/LabChapter.h"
#include "sim/RouteSweep.h"
#include "sim/TargetReading.h"

namespace {

constexpr int kSteps = 200;
constexpr int kRestart = 20000;       // plans a restart plays, cooling from kHot to about kHot / 400
constexpr double kHot = 0.05;         // in the score's units: a target's share of its threshold
constexpr double kCooling = 0.9997;
constexpr int kRestartsFirst = 1;     // restarts for each set in the first round; four times more each round
constexpr double kSmallestScale = 0.05;  // thresholds below this count as this when a margin is made relative

// A kind open over its runs of steps [first, end), at most two, in order and apart.
struct Run {
    int first, end;
};

uint32_t seedOf(std::size_t set, int round, int restart) {
    uint32_t h = 2166136261u;
    for (uint32_t v : {static_cast<uint32_t>(set), static_cast<uint32_t>(round), static_cast<uint32_t>(restart)}) {
        h ^= v;
        h *= 16777619u;
    }
    return h;
}

bool ownPairs(std::span<const RouteKind> kinds) {
    for (std::size_t i = 0; i < kinds.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (std::minmax(kinds[i].from, kinds[i].toward) == std::minmax(kinds[j].from, kinds[j].toward)) return false;
    return true;
}

std::string timeOfStep(int step) {
    // Step i starts at (i - 1) / 200, two of the time bar's 400 pointer steps each.
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", static_cast<double>(step - 1) / kSteps);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

class SetSearcher {
public:
    SetSearcher(const tLevelRef& level, std::span<const RouteKind> kinds)
        : level_(level), kinds_(kinds.begin(), kinds.end()), sweep_(level), edges_(kinds.size() * 4) {}

    struct Outcome {
        double margin = -INFINITY;
        std::string plan;  // set when a win was played back on the Simulation
    };

    // One restart from `seed`: random stretches, then cooling moves of one edge at a time.
    Outcome restart(uint32_t seed) {
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> anyEdge(1, kSteps + 1);
        for (std::size_t k = 0; k < kinds_.size(); ++k) {
            int* e = &edges_[k * 4];
            for (int s = 0; s < 2; ++s) {
                e[2 * s] = anyEdge(random);
                e[2 * s + 1] = anyEdge(random);
            }
            e[2] = e[3] = 1;  // one route is open over one stretch: a close takes back a later reopen
        }
        Outcome best;
        double current = score();
        best.margin = current;
        double heat = kHot;
        for (int move = 0; move < kRestart; ++move) {
            const std::size_t at = (random() % kinds_.size()) * 4 + random() % 2;
            const int was = edges_[at];
            int by = static_cast<int>(std::lround(std::normal_distribution<double>(0.0, 1.0 + 20.0 * heat / kHot)(random)));
            if (by == 0) by = random() % 2 ? 1 : -1;
            edges_[at] = std::clamp(was + by, 1, kSteps + 1);
            const double next = score();
            best.margin = std::max(best.margin, next);
            // A win the sweep sees is played again on the Simulation, the game's own verdict.
            if (sweep_.targetsMet()) {
                std::string plan = planText();
                std::string error;
                if (planTextWins(level_, plan, error)) {
                    best.plan = std::move(plan);
                    return best;
                }
            }
            if (next >= current || std::uniform_real_distribution<double>(0.0, 1.0)(random) < std::exp((next - current) / heat))
                current = next;
            else
                edges_[at] = was;
            heat *= kCooling;
        }
        return best;
    }

private:
    // A kind's two stretches as runs: in order, joined where they overlap or touch.
    int runsOf(std::size_t k, Run (&runs)[2]) const {
        const int* e = &edges_[k * 4];
        Run a{std::min(e[0], e[1]), std::max(e[0], e[1])}, b{std::min(e[2], e[3]), std::max(e[2], e[3])};
        if (b.first < a.first) std::swap(a, b);
        int n = 0;
        if (a.first < a.end) runs[n++] = a;
        if (b.first < b.end) {
            if (n > 0 && b.first <= runs[n - 1].end) runs[n - 1].end = std::max(runs[n - 1].end, b.end);
            else runs[n++] = b;
        }
        return n;
    }

    // The smallest margin of any target, as a share of its threshold; the verdict is the sweep's.
    double score() {
        routes_.clear();
        for (std::size_t k = 0; k < kinds_.size(); ++k) {
            Run runs[2];
            const int n = runsOf(k, runs);
            for (int r = 0; r < n; ++r)
                routes_.push_back({kinds_[k].from, kinds_[k].toward, static_cast<tRouteType>(kinds_[k].type), runs[r].first, runs[r].end});
        }
        // In the order they are opened: by step, then by the plan's order of kinds, as the plan text makes them.
        std::stable_sort(routes_.begin(), routes_.end(), [](const RouteSweep::Route& x, const RouteSweep::Route& y) { return x.firstStep < y.firstStep; });
        sweep_.play(routes_);
        double worst = INFINITY;
        for (const auto& w : level_->winConds) {
            const bool all = w->cityId <= 0;
            if (!all && static_cast<std::size_t>(w->cityId) > level_->cities.size()) return -INFINITY;
            const tPopulation& far = all ? sweep_.farPastTotal() : sweep_.farPast(static_cast<std::size_t>(w->cityId - 1));
            const double v = w->peopleId == 1 ? far.a : far.b;
            const double scale = std::max(static_cast<double>(w->number), kSmallestScale);
            worst = std::min(worst, (w->condType == 1 ? v - w->number : w->number - v) / scale);
        }
        return std::isnan(worst) ? -INFINITY : worst;
    }

    // The schedule as plan lines a player could enter: a second stretch is made by setting a start
    // time at its beginning, opening the route again there, then setting one where the first ends.
    std::string planText() const {
        std::string text;
        int made = 0;
        for (std::size_t k = 0; k < kinds_.size(); ++k) {
            Run runs[2];
            const int n = runsOf(k, runs);
            if (n == 0) continue;
            const RouteKind& kind = kinds_[k];
            const std::string self = "#" + std::to_string(++made);
            text += "time " + timeOfStep(runs[0].first) + "\ncreate " + std::to_string(kind.from + 1) + " " +
                    std::to_string(kind.toward + 1) + " " + std::to_string(kind.type) + "\n";
            if (n == 2)
                text += "time " + timeOfStep(runs[1].first) + "\nclose " + self + "\nopen " + self + "\ntime " +
                        timeOfStep(runs[0].end) + "\nclose " + self + "\n";
            if (runs[n - 1].end <= kSteps) text += "time " + timeOfStep(runs[n - 1].end) + "\nclose " + self + "\n";
        }
        return text;
    }

    tLevelRef level_;
    std::vector<RouteKind> kinds_;
    RouteSweep sweep_;
    std::vector<int> edges_;  // four a kind: the ends of its two stretches, steps 1 to 201
    std::vector<RouteSweep::Route> routes_;
};

}  // namespace

ScheduleRace::ScheduleRace(tLevelRef level, std::vector<std::vector<RouteKind>> sets, long evaluations, int threads)
    : level_(std::move(level)), sets_(std::move(sets)), left_(evaluations), threads_(std::max(1, threads)) {
    for (std::size_t s = 0; s < sets_.size(); ++s)
        if (ownPairs(sets_[s])) alive_.push_back(s);
    raced_ = alive_.size();
    startRound();
}

void ScheduleRace::startRound() {
    pieces_.clear();
    next_ = 0;
    const int restarts = kRestartsFirst << (2 * round_);
    const long cost = static_cast<long>(alive_.size()) * restarts * kRestart;
    if (alive_.empty() || cost > left_) {
        alive_.clear();
        return;
    }
    left_ -= cost;
    for (std::size_t a = 0; a < alive_.size(); ++a)
        for (int r = 0; r < restarts; ++r) pieces_.push_back({a, r, -INFINITY, {}});
}

void ScheduleRace::runBatch() {
    if (done()) return;
    // A batch is a few restarts for each thread, so that the caller can pause between batches.
    const std::size_t to = std::min(pieces_.size(), next_ + static_cast<std::size_t>(threads_) * 2);
    std::atomic<std::size_t> next{next_};
    auto work = [&] {
        for (std::size_t p; (p = next.fetch_add(1)) < to;) {
            const std::size_t set = alive_[pieces_[p].place];
            SetSearcher searcher(level_, sets_[set]);
            auto outcome = searcher.restart(seedOf(set, round_, pieces_[p].restart));
            pieces_[p].margin = outcome.margin;
            pieces_[p].plan = std::move(outcome.plan);
        }
    };
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads_; ++t) helpers.emplace_back(work);
    work();
    for (auto& h : helpers) h.join();
    // The first win in the order of the pieces, whichever thread found it first.
    for (std::size_t p = next_; p < to; ++p)
        if (!pieces_[p].plan.empty()) {
            found_ = ScheduleFind{pieces_[p].plan, alive_[pieces_[p].place]};
            alive_.clear();
            pieces_.clear();
            return;
        }
    next_ = to;
    if (next_ < pieces_.size()) return;
    // The round is over: the nearest quarter goes on, at least one; ties keep the earlier set.
    std::vector<double> best(alive_.size(), -INFINITY);
    for (const Piece& piece : pieces_) best[piece.place] = std::max(best[piece.place], piece.margin);
    std::vector<std::size_t> order(alive_.size());
    for (std::size_t a = 0; a < order.size(); ++a) order[a] = a;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) { return best[x] > best[y]; });
    std::vector<std::size_t> kept;
    for (std::size_t i = 0; i < std::max<std::size_t>(1, (order.size() + 3) / 4); ++i) kept.push_back(alive_[order[i]]);
    std::sort(kept.begin(), kept.end());
    alive_ = std::move(kept);
    ++round_;
    startRound();
}
