// How robust a winning plan is: each of its times moved alone across the time bar, and each target's slack.
#include "lab/Margin.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>
#include "lab/LabChapter.h"
#include "model/WholePeople.h"

namespace {

// Pixel 0 is time 0 and pixel 400 is time 1, so pixel 100 gives 0.25.
float pixelTime(int pixel) { return static_cast<float>(pixel) / static_cast<float>(kBarPixels); }

}  // namespace

// The amount the win test compares: one city counts truncated people, the total rounded people.
TargetSlack targetSlack(const Simulation& sim, const tWinCond& target) {
    TargetSlack s;
    s.text = toUtf8(target.ToString(tCatalogue{}));
    s.threshold = wholePeople::rounded(target.number);
    const tPopulation* far = sim.farPast(target);
    // A target with no far past becomes a non-number, so it takes the same failing path as an
    // amount that is one.
    const float amount = far ? (target.peopleId == 1 ? far->a : far->b) : std::nanf("");
    // A non-number is on the right side of no threshold.
    if (std::isnan(amount)) {
        // The value stays 0 here, so the negative slack alone marks the failure.
        s.slack = -1;
        return s;
    }
    // With 99.7 people, a city target counts 99 and a total counts 100.
    s.value = target.cityId > 0 ? wholePeople::truncated(amount) : wholePeople::rounded(amount);
    // Against a threshold of 500, a value of 530 gives 30 for condType 1 and -30 for any other.
    s.slack = target.condType == 1 ? s.value - s.threshold : s.threshold - s.value;
    return s;
}

double TargetSlack::relative() const {
    // Nothing can be divided by 0: infinity keeps a target with slack to spare from being picked
    // as tightest, and -1 ranks a failed one low.
    if (threshold == 0) return slack > 0 ? std::numeric_limits<double>::infinity() : slack < 0 ? -1.0 : 0.0;
    return static_cast<double>(slack) / std::fabs(static_cast<double>(threshold));
}

const TimeWindow* MarginReport::narrowest() const {
    // On equal widths the earliest line in the plan wins. The pointer leads into `windows`, so it
    // lasts only as long as that vector is unchanged.
    const auto it = std::min_element(windows.begin(), windows.end(),
                                     [](const TimeWindow& a, const TimeWindow& b) { return a.width() < b.width(); });
    return it == windows.end() ? nullptr : &*it;
}

const TargetSlack* MarginReport::tightest() const {
    // Compared by ratio, 30 spare on 500 (0.06) is tighter than 20 spare on 100 (0.2).
    const auto it = std::min_element(targets.begin(), targets.end(),
                                     [](const TargetSlack& a, const TargetSlack& b) { return a.relative() < b.relative(); });
    return it == targets.end() ? nullptr : &*it;
}

// Level and plan are taken by value so that the coroutine keeps its own across pauses.
tLabJob<MarginOutcome> measureMarginsJob(tLevelRef level, Plan plan) {
    MarginOutcome outcome;
    Simulation sim;
    tLabProgress progress{.doing = "playing the plan", .fraction = 0.0, .plans = 0};
    tLabStop stop = tLabStop::none;
    tLabJob<PlanPlay> first = playPlanJob(sim, level, plan, progress);
    LAB_AWAIT(stop, first);
    const PlanPlay played = first.take();
    if (!played.done && played.stop == tLabStop::none) {
        outcome.error = played.error;
        co_return outcome;
    }
    // The reference points into `outcome`, so each later return carries whatever was measured up
    // to then.
    MarginReport& report = outcome.report.emplace();
    report.stoppedBy = played.stop;
    if (played.stop != tLabStop::none) co_return outcome;
    report.wins = sim.targetsMet();
    // Read before the moved plans are played, since those reuse `sim` and replace its far past. A
    // losing plan gets its slacks too.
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
            // The first whole pixel strictly beyond the written place: from 120.4 that is 121
            // upward and 120 downward, from 120 it is 121 and 119.
            int p = direction > 0 ? static_cast<int>(std::floor(w.at)) + 1 : static_cast<int>(std::ceil(w.at)) - 1;
            for (; p >= 0 && p <= kBarPixels; p += direction) {
                moved.actions[index].time = pixelTime(p);
                progress.doing = "moving each time line";
                progress.fraction = static_cast<double>(measured) / static_cast<double>(timeLines);
                tLabJob<PlanPlay> again = playPlanJob(sim, level, moved, progress);
                LAB_AWAIT(stop, again);
                PlanPlay result = again.take();
                ++progress.plans;
                if (result.stop == tLabStop::none) result.stop = co_yield progress;
                if (result.stop != tLabStop::none) {
                    // The window in progress is dropped, so the report holds only windows measured
                    // both ways.
                    report.stoppedBy = result.stop;
                    co_return outcome;
                }
                // The first pixel that fails to play or win ends this direction, so a winning
                // stretch beyond a gap is not counted.
                if (!result.done || !sim.targetsMet()) break;
                (direction > 0 ? w.high : w.low) = p;
            }
        }
        // Put back before the next line is moved, or two times would differ from the plan at once.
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
    // A stopped measurement still returns a report, so callers must look at `stoppedBy` before
    // taking the windows as complete.
    return outcome.report;
}
