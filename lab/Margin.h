// How robust a winning plan is: how far each of its times can move, and how much each target has to spare.
#pragma once
#include <optional>
#include <string>
#include <vector>
#include "lab/LabJob.h"
#include "sim/Plan.h"
#include "sim/Simulation.h"

// The time bar is this many pixels wide, one pixel per step of its pointer.
constexpr int kBarPixels = 400;

// One `time` line of a plan, moved alone with every other line unchanged.
struct TimeWindow {
    int line = 0;        // where it is written in the plan
    float time = 0.0f;   // as written
    double at = 0.0;     // its pixel on the bar
    double low = 0.0;    // the plan still wins with this time anywhere from pixel `low` to pixel `high`
    double high = 0.0;
    double width() const { return high - low; }
};

// One target, in the far past, in whole people as the win test counts them.
struct TargetSlack {
    std::string text;    // the target as the brief panel states it
    long long value = 0;
    long long threshold = 0;
    long long slack = 0;  // how far the value is on the right side of the threshold; not above 0 when it fails
    // slack relative to the threshold; a threshold of 0 makes any positive slack count as ample
    double relative() const;
};

// The target as it stands in the far past of the simulation's last recomputation.
TargetSlack targetSlack(const Simulation& sim, const tWinCond& target);

struct MarginReport {
    // A bound of the control that stopped the measuring; what was measured before it is kept.
    tLabStop stoppedBy = tLabStop::none;
    bool wins = false;
    std::vector<TimeWindow> windows;  // empty when the plan does not win
    std::vector<TargetSlack> targets;
    const TimeWindow* narrowest() const;
    const TargetSlack* tightest() const;
};

// Plays `plan` on `level`, then each `time` line moved pixel by pixel to either side until the plan
// stops winning. No report when the plan itself cannot be played; `error` then says why.
struct MarginOutcome {
    std::optional<MarginReport> report;
    std::string error;
};
// The job pauses every few actions of every play.
tLabJob<MarginOutcome> measureMarginsJob(tLevelRef level, Plan plan);
std::optional<MarginReport> measureMargins(const tLevelRef& level, const Plan& plan, std::string& error,
                                           const tLabControl& control = {});

// What a chapter's authors keep for a reference plan, so that a person can find it with the mouse.
constexpr double kAuthorsWindowPixels = 10.0;
constexpr double kAuthorsSlack = 0.03;
