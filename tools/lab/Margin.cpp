// `veldrane-lab margin`: each time of a winning plan moved alone across the time bar, and each target's slack.
#include "tools/lab/Margin.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>
#include "model/WholePeople.h"
#include "tools/lab/Lab.h"

namespace {

// Plays plans from the chapter's start, as `sim` does, on one simulation kept for every run.
class PlanPlayer {
public:
    explicit PlanPlayer(const tLevelRef& level) : level_(level) {}

    bool play(const Plan& plan, std::string& error) {
        sim_.start(level_);
        return applyPlan(sim_, plan, error);
    }
    bool playsAndWins(const Plan& plan) {
        std::string ignored;
        return play(plan, ignored) && wins();
    }
    bool wins() const { return sim_.targetsMet(); }

    const Simulation& sim() const { return sim_; }

private:
    tLevelRef level_;
    Simulation sim_;
};

float pixelTime(int pixel) { return static_cast<float>(pixel) / static_cast<float>(kBarPixels); }

// Moves line `index` pixel by pixel away from where it was written, each way, while the plan still wins.
TimeWindow measureWindow(PlanPlayer& player, const Plan& plan, std::size_t index) {
    const PlanAction& action = plan.actions[index];
    TimeWindow w;
    w.line = action.line;
    w.time = action.time;
    // The cursor holds itself to the bar, so a time written beyond an end sits at that end.
    w.at = std::clamp(static_cast<double>(action.time), 0.0, 1.0) * kBarPixels;
    w.low = w.high = w.at;
    Plan moved = plan;
    auto winsAt = [&](int pixel) {
        moved.actions[index].time = pixelTime(pixel);
        return player.playsAndWins(moved);
    };
    for (int p = static_cast<int>(std::floor(w.at)) + 1; p <= kBarPixels && winsAt(p); ++p) w.high = p;
    for (int p = static_cast<int>(std::ceil(w.at)) - 1; p >= 0 && winsAt(p); --p) w.low = p;
    return w;
}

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

std::optional<MarginReport> measureMargins(const tLevelRef& level, const Plan& plan, std::string& error) {
    PlanPlayer player(level);
    if (!player.play(plan, error)) return std::nullopt;
    MarginReport report;
    report.wins = player.wins();
    for (const auto& target : level->winConds) report.targets.push_back(targetSlack(player.sim(), *target));
    if (!report.wins) return report;
    for (std::size_t i = 0; i < plan.actions.size(); ++i)
        if (plan.actions[i].kind == PlanAction::TIME) report.windows.push_back(measureWindow(player, plan, i));
    return report;
}

namespace {

std::string people(long long n) {
    std::string digits = std::to_string(n < 0 ? -n : n);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
    return (n < 0 ? "-" : "") + digits;
}

std::string percent(double relative) {
    if (std::isinf(relative)) return "ample";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", relative * 100.0);
    return text;
}

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

}  // namespace

std::string formatMargins(const MarginReport& report) {
    std::string out = report.wins ? "wins\n" : "does not win\n";
    if (report.wins) {
        out += "time lines, each moved alone (pixels of the " + std::to_string(kBarPixels) + "-pixel time bar):\n";
        if (report.windows.empty()) out += "  none\n";
        for (const auto& w : report.windows)
            out += "  line " + std::to_string(w.line) + ": time " + number(w.time) + " at " + number(w.at) +
                   ", wins from " + number(w.low) + " to " + number(w.high) + ": window " + number(w.width()) + " px\n";
    }
    out += "targets in the far past:\n";
    for (std::size_t i = 0; i < report.targets.size(); ++i) {
        const TargetSlack& t = report.targets[i];
        out += "  " + std::to_string(i + 1) + ". " + t.text + ": " + people(t.value) + ", " +
               (t.slack > 0 ? "slack " : "misses by ") + people(t.slack > 0 ? t.slack : -t.slack) + " (" +
               percent(t.relative()) + ")\n";
    }
    if (report.wins) {
        const TimeWindow* w = report.narrowest();
        out += w ? "narrowest window: " + number(w->width()) + " px (line " + std::to_string(w->line) + ")\n"
                 : "narrowest window: none (no time lines)\n";
        const TargetSlack* t = report.tightest();
        if (t) out += "tightest slack: " + percent(t->relative()) + " (target " +
                      std::to_string(t - report.targets.data() + 1) + ")\n";
    }
    return out;
}

int labMargin(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: veldrane-lab margin CHAPTER.lua PLAN\n";
        return kLabFailure;
    }
    std::string error;
    const tLevelRef level = loadChapterQuietly(argv[0], error);
    std::optional<Plan> plan;
    if (level) plan = readPlan(argv[1], static_cast<int>(level->cities.size()), error);
    std::optional<MarginReport> report;
    if (plan) report = measureMargins(level, *plan, error);
    if (!report) {
        std::cerr << "veldrane-lab: " << error << "\n";
        return kLabFailure;
    }
    std::cout << argv[1] << " on " << argv[0] << ": " << formatMargins(*report);
    std::cout.flush();
    return report->wins ? 0 : 1;
}
