// How robust a winning plan is: each of its times moved alone across the time bar, and each target's slack.
#include "lab/Margin.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>
#include "model/WholePeople.h"
#include "sim/Workbench.h"

namespace {

// Long plans take long to play (a 3,000-edit plan on 50 cities a second or more), so a play
// pauses after this many actions.
constexpr std::size_t kActionsPerPause = 8;

// How a play of the plan ended.
struct Played {
    bool done = false;  // every action was carried out
    std::string error;  // why one could not be, when not done and not stopped
    tLabStop stop = tLabStop::none;
};

// Plays `plan` from the chapter's start on `sim` exactly as applyPlan does, pausing on the way.
tLabJob<Played> play(Simulation& sim, tLevelRef level, const Plan& plan, tLabProgress progress) {
    tWorkbench bench(sim);
    bench.start(level);
    Played played;
    // No action needs the slices, only the routes: they are worked out once, at the end.
    sim.holdSlices(true);
    for (std::size_t i = 0; i < plan.actions.size(); ++i) {
        const PlanAction& action = plan.actions[i];
        const std::string why = applyPlanAction(bench, action);
        if (!why.empty()) {
            sim.holdSlices(false);
            played.error = plan.path + ":" + std::to_string(action.line) + ": " + why;
            co_return played;
        }
        if ((i + 1) % kActionsPerPause == 0) {
            played.stop = co_yield progress;
            if (played.stop != tLabStop::none) {
                sim.holdSlices(false);
                co_return played;
            }
        }
    }
    if (const std::string unfinished = finishPlan(bench); !unfinished.empty()) {
        sim.holdSlices(false);
        played.error = plan.path + ":" + std::to_string(plan.actions.empty() ? 0 : plan.actions.back().line) + ": " + unfinished;
        co_return played;
    }
    sim.holdSlices(false);
    played.done = true;
    co_return played;
}

float pixelTime(int pixel) { return static_cast<float>(pixel) / static_cast<float>(kBarPixels); }

}  // namespace

// The amount the win test compares: one city counts truncated people, the total rounded people.
TargetSlack targetSlack(const Simulation& sim, const tWinCond& target) {
    TargetSlack s;
    s.text = toUtf8(target.ToString(tCatalogue{}));
    s.threshold = wholePeople::rounded(target.number);
    const tPopulation* far = sim.farPast(target);
    const float amount = far ? (target.peopleId == 1 ? far->a : far->b) : std::nanf("");
    // A non-number is on the right side of no threshold.
    if (std::isnan(amount)) {
        s.slack = -1;
        return s;
    }
    s.value = target.cityId > 0 ? wholePeople::truncated(amount) : wholePeople::rounded(amount);
    s.slack = target.condType == 1 ? s.value - s.threshold : s.threshold - s.value;
    return s;
}

double TargetSlack::relative() const {
    if (threshold == 0) return slack > 0 ? std::numeric_limits<double>::infinity() : slack < 0 ? -1.0 : 0.0;
    return static_cast<double>(slack) / std::fabs(static_cast<double>(threshold));
}

const TimeWindow* MarginReport::narrowest() const {
    const auto it = std::min_element(windows.begin(), windows.end(),
                                     [](const TimeWindow& a, const TimeWindow& b) { return a.width() < b.width(); });
    return it == windows.end() ? nullptr : &*it;
}

const TargetSlack* MarginReport::tightest() const {
    const auto it = std::min_element(targets.begin(), targets.end(),
                                     [](const TargetSlack& a, const TargetSlack& b) { return a.relative() < b.relative(); });
    return it == targets.end() ? nullptr : &*it;
}

tLabJob<MarginOutcome> measureMarginsJob(tLevelRef level, Plan plan) {
    MarginOutcome outcome;
    Simulation sim;
    tLabProgress progress{.doing = "playing the plan", .fraction = 0.0, .plans = 0};
    tLabStop stop = tLabStop::none;
    tLabJob<Played> first = play(sim, level, plan, progress);
    LAB_AWAIT(stop, first);
    const Played played = first.take();
    if (!played.done && played.stop == tLabStop::none) {
        outcome.error = played.error;
        co_return outcome;
    }
    MarginReport& report = outcome.report.emplace();
    report.stoppedBy = played.stop;
    if (played.stop != tLabStop::none) co_return outcome;
    report.wins = sim.targetsMet();
    for (const auto& target : level->winConds) report.targets.push_back(targetSlack(sim, *target));
    if (!report.wins) co_return outcome;

    std::size_t timeLines = 0, measured = 0;
    for (const PlanAction& action : plan.actions) timeLines += action.kind == PlanAction::TIME;
    progress.plans = 1;
    // Each `time` line moved pixel by pixel away from where it was written, each way, while the plan still wins.
    Plan moved = plan;
    for (std::size_t index = 0; index < plan.actions.size(); ++index) {
        const PlanAction& action = plan.actions[index];
        if (action.kind != PlanAction::TIME) continue;
        TimeWindow w;
        w.line = action.line;
        w.time = action.time;
        // The cursor holds itself to the bar, so a time written beyond an end sits at that end.
        w.at = std::clamp(static_cast<double>(action.time), 0.0, 1.0) * kBarPixels;
        w.low = w.high = w.at;
        static constexpr int kDirections[] = {1, -1};
        for (const int direction : kDirections) {
            int p = direction > 0 ? static_cast<int>(std::floor(w.at)) + 1 : static_cast<int>(std::ceil(w.at)) - 1;
            for (; p >= 0 && p <= kBarPixels; p += direction) {
                moved.actions[index].time = pixelTime(p);
                progress.doing = "moving each time line";
                progress.fraction = static_cast<double>(measured) / static_cast<double>(timeLines);
                tLabJob<Played> again = play(sim, level, moved, progress);
                LAB_AWAIT(stop, again);
                Played result = again.take();
                ++progress.plans;
                if (result.stop == tLabStop::none) result.stop = co_yield progress;
                if (result.stop != tLabStop::none) {
                    report.stoppedBy = result.stop;
                    co_return outcome;
                }
                if (!result.done || !sim.targetsMet()) break;
                (direction > 0 ? w.high : w.low) = p;
            }
        }
        moved.actions[index].time = action.time;
        report.windows.push_back(w);
        ++measured;
    }
    co_return outcome;
}

std::optional<MarginReport> measureMargins(const tLevelRef& level, const Plan& plan, std::string& error,
                                           const tLabControl& control) {
    MarginOutcome outcome = measureMarginsJob(level, plan).run(control);
    error = outcome.error;
    return outcome.report;
}
