// Proofs over sets of route kinds: every set is ruled out by the cities it must touch, by bounds that
// hold for every schedule, or by playing every schedule that matters.
#include "lab/ParProof.h"
#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <set>
#include <thread>
#include <tuple>
#include "lab/Exhaustive.h"
#include "lab/ScheduleSearch.h"

namespace {

constexpr std::size_t kLeftExamples = 8;
// Sets left by the rules are searched for a winning schedule when there are at most this many,
// with at most this many plans played in all (some seconds on one thread).
constexpr std::size_t kLeftRaced = 256;
constexpr long kRaceEvaluations = 2'000'000;
constexpr int kSteps = kSliceCount - 1;

// The sets are dealt out by their first two kinds, small enough pieces for the threads to share fairly.
struct Piece {
    int first, second;  // second is -1 for sets of one kind
};

class SetProver {
public:
    SetProver(const tLevelRef& level, int size) : level_(level), bounds_(*level), size_(size) {
        PlanEvaluator evaluator(level);
        // A chapter holds at most 50 cities; a larger one built otherwise goes without this rule.
        if (level->cities.size() <= 64)
            for (int city : citiesToTouch(*level, evaluator)) must_ |= uint64_t{1} << (city - 1);
        const int n = static_cast<int>(level->cities.size());
        for (int from = 0; from < n; ++from)
            for (int toward = 0; toward < n; ++toward)
                if (from != toward)
                    for (int type : offeredTypes(*level)) kinds_.push_back({from, toward, type});
        size_ = std::min<int>(size, static_cast<int>(kinds_.size()));
    }

    // The pieces are numbered, not kept: a chapter of fifty cities has 27 million pairs of kinds.
    std::size_t pieceCount() const {
        const std::size_t k = kinds_.size();
        return size_ == 1 ? k : k * (k - 1) / 2;
    }
    Piece piece(std::size_t index) const {
        if (size_ == 1) return {static_cast<int>(index), -1};
        // Pairs a < b in order: row a holds k - 1 - a of them.
        const std::size_t k = kinds_.size();
        std::size_t a = static_cast<std::size_t>(
            (2.0 * static_cast<double>(k) - 1.0 - std::sqrt((2.0 * k - 1.0) * (2.0 * k - 1.0) - 8.0 * static_cast<double>(index))) / 2.0);
        auto rowStart = [&](std::size_t r) { return r * (2 * k - r - 1) / 2; };
        while (a > 0 && rowStart(a) > index) --a;
        while (a + 1 < k && rowStart(a + 1) <= index) ++a;
        return {static_cast<int>(a), static_cast<int>(a + 1 + index - rowStart(a))};
    }
    long kinds() const { return static_cast<long>(kinds_.size()); }
    int size() const { return size_; }

    // Every set that starts with the piece's kinds, into `proof`'s counts (and `found`).
    void prove(const Piece& piece, KindSetProof& proof, PlanEvaluator& evaluator) const {
        std::vector<RouteKind> chosen{kinds_[static_cast<std::size_t>(piece.first)]};
        int next = piece.first + 1;
        if (piece.second >= 0) {
            chosen.push_back(kinds_[static_cast<std::size_t>(piece.second)]);
            next = piece.second + 1;
        }
        extend(chosen, next, proof, evaluator);
    }

private:
    static uint64_t touched(const std::vector<RouteKind>& kinds) {
        uint64_t m = 0;
        for (const RouteKind& k : kinds)
            if (k.from < 64 && k.toward < 64) m |= uint64_t{1} << k.from | uint64_t{1} << k.toward;
        return m;
    }

    // Binomial coefficient, for counting the sets a pruned prefix stands for.
    static long choose(long n, long r) {
        if (r < 0 || r > n) return 0;
        long c = 1;
        for (long i = 1; i <= r; ++i) c = c * (n - r + i) / i;
        return c;
    }

    void extend(std::vector<RouteKind>& chosen, int next, KindSetProof& proof, PlanEvaluator& evaluator) const {
        const int left = size_ - static_cast<int>(chosen.size());
        const int k = static_cast<int>(kinds_.size());
        // A city each kind still to come can add is at most two: too many missing rules out every set below.
        if (std::popcount(must_ & ~touched(chosen)) > 2 * left) {
            const long sets = choose(k - next, left);
            proof.sets += sets;
            proof.untouched += sets;
            return;
        }
        if (left == 0) {
            judge(chosen, proof, evaluator);
            return;
        }
        for (int i = next; i <= k - left; ++i) {
            chosen.push_back(kinds_[static_cast<std::size_t>(i)]);
            extend(chosen, i + 1, proof, evaluator);
            chosen.pop_back();
        }
    }

    void judge(const std::vector<RouteKind>& chosen, KindSetProof& proof, PlanEvaluator& evaluator) const {
        ++proof.sets;
        if ((must_ & ~touched(chosen)) != 0) {
            ++proof.untouched;
            return;
        }
        if (const auto refuted = bounds_.refute(chosen)) {
            ++proof.byRule[static_cast<std::size_t>(refuted->rule)];
            return;
        }
        // One kind whose cities stand still while it is closed: its far past depends on the number
        // of steps it is open alone, so the first n steps, for every n, are every schedule.
        if (chosen.size() == 1 && bounds_.stillWhenClosed(chosen[0])) {
            const RouteKind& kind = chosen[0];
            for (int n = 1; n <= kSteps; ++n) {
                const std::vector<SearchRoute> plan{{kind.from + 1, kind.toward + 1, kind.type, 0, n * kStepTicks}};
                if (evaluator.evaluate(plan).win) {
                    if (!proof.found) proof.found = plan;
                    return;
                }
            }
            ++proof.counted;
            return;
        }
        ++proof.left;
        if (proof.leftExamples.size() < kLeftExamples) proof.leftExamples.push_back(chosen);
        if (proof.leftSets.size() <= kLeftRaced) proof.leftSets.push_back(chosen);
    }

    tLevelRef level_;
    RouteBounds bounds_;
    int size_;
    uint64_t must_ = 0;  // the cities whose own target fails with no route
    std::vector<RouteKind> kinds_;
};

void addInto(KindSetProof& into, const KindSetProof& part) {
    into.sets += part.sets;
    into.untouched += part.untouched;
    for (std::size_t r = 0; r < into.byRule.size(); ++r) into.byRule[r] += part.byRule[r];
    into.counted += part.counted;
    into.left += part.left;
    for (const auto& example : part.leftExamples)
        if (into.leftExamples.size() < kLeftExamples) into.leftExamples.push_back(example);
    for (const auto& set : part.leftSets)
        if (into.leftSets.size() <= kLeftRaced) into.leftSets.push_back(set);
    if (part.found && !into.found) into.found = part.found;
}

}  // namespace


tLabJob<KindSetProof> proveNoPlanOfJob(tLevelRef level, int routes, int threads, double seconds) {
    KindSetProof proof;
    proof.routes = routes;
    const auto began = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(); };
    PlanEvaluator evaluator(level);
    if (evaluator.evaluate({}).win) {
        proof.emptyWins = true;
        proof.found = std::vector<SearchRoute>{};
        proof.seconds = elapsed();
        co_return proof;
    }
    if (routes <= 0) {
        proof.complete = true;
        proof.seconds = elapsed();
        co_return proof;
    }
    const SetProver prover(level, routes);
    proof.kinds = prover.kinds();
    const std::size_t pieces = prover.pieceCount();
    threads = std::max(1, threads);
    // A batch is what the threads do between two pauses: about a hundredth of the work.
    const std::size_t batch = std::max<std::size_t>(static_cast<std::size_t>(threads), pieces / 100 + 1);
    std::vector<PlanEvaluator> evaluators;
    for (int t = 0; t < threads; ++t) evaluators.emplace_back(level);
    for (std::size_t from = 0; from < pieces; from += batch) {
        const std::size_t to = std::min(pieces, from + batch);
        std::atomic<std::size_t> nextPiece{from};
        std::vector<KindSetProof> parts(static_cast<std::size_t>(threads));
        auto work = [&](int t) {
            for (std::size_t p; (p = nextPiece.fetch_add(1)) < to;)
                prover.prove(prover.piece(p), parts[static_cast<std::size_t>(t)], evaluators[static_cast<std::size_t>(t)]);
        };
        std::vector<std::thread> helpers;
        for (int t = 1; t < threads; ++t) helpers.emplace_back(work, t);
        work(0);
        for (auto& h : helpers) h.join();
        for (const auto& part : parts) addInto(proof, part);
        if (proof.found) break;
        const tLabStop stop = co_yield tLabProgress{"ruling out sets of route kinds",
                                                    static_cast<double>(to) / static_cast<double>(pieces),
                                                    proof.sets};
        if (stop != tLabStop::none) {
            proof.stop = stop;
            proof.seconds = elapsed();
            co_return proof;
        }
        if (elapsed() > seconds && to < pieces) {
            proof.stoppedShort = true;
            proof.seconds = elapsed();
            co_return proof;
        }
    }
    // The few sets left may hold a winning schedule the rules cannot see is there: a race of local
    // searches over their schedules looks for one, and a plan it finds was played to a win.
    if (!proof.found && proof.left > 0 && proof.leftSets.size() <= kLeftRaced) {
        // In one order whatever the threads did, so that the race and what it finds are the same.
        auto byKinds = [](const std::vector<RouteKind>& x, const std::vector<RouteKind>& y) {
            return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), [](const RouteKind& a, const RouteKind& b) {
                return std::tie(a.from, a.toward, a.type) < std::tie(b.from, b.toward, b.type);
            });
        };
        std::sort(proof.leftSets.begin(), proof.leftSets.end(), byKinds);
        ScheduleRace race(level, proof.leftSets, kRaceEvaluations, threads);
        proof.raced = static_cast<long>(race.raced());
        while (!race.done()) {
            race.runBatch();
            const tLabStop stop = co_yield tLabProgress{"searching the schedules of the sets left", 1.0, proof.sets};
            if (stop != tLabStop::none) {
                proof.stop = stop;
                proof.seconds = elapsed();
                co_return proof;
            }
            if (elapsed() > seconds && !race.done()) {
                proof.stoppedShort = true;
                proof.seconds = elapsed();
                co_return proof;
            }
        }
        if (race.found()) proof.foundPlan = race.found()->plan;
    }
    proof.complete = !proof.found && proof.foundPlan.empty() && proof.left == 0;
    proof.seconds = elapsed();
    co_return proof;
}

KindSetProof proveNoPlanOf(const tLevelRef& level, int routes, int threads, double seconds) {
    return proveNoPlanOfJob(level, routes, threads, seconds).run({});
}

std::string describeProof(const KindSetProof& proof) {
    char line[640];
    if (proof.emptyWins) return "the plan of no route wins";
    if (proof.routes <= 0) return "the plan of no route does not win";
    const std::string what = proof.routes == 1 ? "one route" : "at most " + std::to_string(proof.routes) + " routes";
    std::snprintf(line, sizeof line,
                  "plans of %s, every schedule: %ld sets of %d of the %ld route kinds; %ld miss a city whose own "
                  "target fails with no route, %ld are ruled out by where people can go, %ld by several targets "
                  "together, %ld by the routes' speed, %ld by what each city can hold, %ld by what both peoples "
                  "hold together, %ld by playing every count of open steps; %ld left",
                  what.c_str(), proof.sets, std::min<int>(proof.routes, static_cast<int>(proof.kinds)), proof.kinds,
                  proof.untouched, proof.byRule[RouteBounds::kReach], proof.byRule[RouteBounds::kTogether],
                  proof.byRule[RouteBounds::kCapacity], proof.byRule[RouteBounds::kCityCaps], proof.byRule[RouteBounds::kBothPeoples],
                  proof.counted, proof.left);
    std::string text = line;
    if (proof.raced > 0 && proof.foundPlan.empty())
        text += "; a search of the schedules of the " + std::to_string(proof.raced) +
                " of them on pairs of cities of their own found no win";
    if (proof.stoppedShort || proof.stop != tLabStop::none) text += " (stopped short: the rest are unknown)";
    for (const auto& set : proof.leftExamples) {
        text += ";";
        for (const RouteKind& k : set)
            text += " " + std::to_string(k.from + 1) + "<-" + std::to_string(k.toward + 1) + " type " + std::to_string(k.type);
    }
    return text;
}
