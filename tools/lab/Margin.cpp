// `veldrane-lab margin`: how robust a winning plan is, as the lab measures it, printed.
#include "lab/Margin.h"
#include <cmath>
#include <cstdio>
#include <iostream>
#include "tools/lab/Lab.h"
#include "tools/lab/LabIO.h"

namespace {

// Measures how much room a plan leaves on a chapter and prints the result as text. labMargin loads
// the chapter, reads the plan against its city count and passes both to measureMargins;
// formatMargins then lays out the report, with people, percent and number shaping its figures. A
// run stopped by a bound goes to reportBound instead, with a note of how far it got. The status is
// 0 for a winning plan and 1 for one that does not win.
std::string people(long long n) {
    std::string digits = std::to_string(n < 0 ? -n : n);
    // Commas go in from the right, so earlier positions stay valid: 1234567 gets one at 4, then
    // one at 1, and reads 1,234,567. With three digits or fewer the loop does not run.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
    return (n < 0 ? "-" : "") + digits;
}

std::string percent(double relative) {
    // An infinite ratio has no useful percentage, so a word stands in; 0.125 would print as 12.5%.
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

// The report as the `margin` subcommand prints it.
std::string formatMargins(const MarginReport& report) {
    std::string out = report.wins ? "wins\n" : "does not win\n";
    // Time windows are listed for a winning plan alone, while the targets below are listed either
    // way, so a losing plan still shows what it misses.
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
        // The words carry the sign, so the amount is printed without it. A slack of exactly 0
        // takes the second wording.
        out += "  " + std::to_string(i + 1) + ". " + t.text + ": " + people(t.value) + ", " +
               (t.slack > 0 ? "slack " : "misses by ") + people(t.slack > 0 ? t.slack : -t.slack) + " (" +
               percent(t.relative()) + ")\n";
    }
    if (report.wins) {
        const TimeWindow* w = report.narrowest();
        out += w ? "narrowest window: " + number(w->width()) + " px (line " + std::to_string(w->line) + ")\n"
                 : "narrowest window: none (no time lines)\n";
        const TargetSlack* t = report.tightest();
        // `t` points into `report.targets`, so the subtraction gives its index: the third target
        // is 2 + 1, matching the numbers in the list above.
        if (t) out += "tightest slack: " + percent(t->relative()) + " (target " +
                      std::to_string(t - report.targets.data() + 1) + ")\n";
    }
    return out;
}

}  // namespace

int labMargin(int argc, char** argv, const LabBounds& bounds) {
    if (argc != 2) {
        std::cerr << "usage: veldrane-lab margin CHAPTER.lua PLAN\n";
        return kLabFailure;
    }
    // Each step runs only if the one before it succeeded, so the single test of `report` covers
    // all three and prints the error left by the one that failed.
    std::string error;
    const tLevelRef level = loadChapterQuietly(argv[0], error);
    std::optional<Plan> plan;
    if (level) plan = readPlanFile(argv[1], static_cast<int>(level->cities.size()), error);
    std::optional<MarginReport> report;
    if (plan) report = measureMargins(level, *plan, error, bounds.control());
    if (!report) {
        labPrint(stderr, "veldrane-lab: " + error + "\n");
        return kLabFailure;
    }
    if (report->stoppedBy != tLabStop::none) {
        std::size_t timeLines = 0;
        // Adds 1 for each time line, to give the total that the measured windows are compared
        // with.
        for (const PlanAction& action : plan->actions) timeLines += action.kind == PlanAction::TIME;
        // No targets in the report of a plan that has actions is taken to mean that play itself
        // was cut short. Otherwise the note counts windows, such as "3 of 5 time lines measured".
        return reportBound(report->stoppedBy, bounds, argv[1],
                           report->targets.empty() && !plan->actions.empty()
                               ? std::string("the plan was not played to its end")
                               : std::to_string(report->windows.size()) + " of " + std::to_string(timeLines) +
                                     " time lines measured");
    }
    labPrint(stdout, std::string(argv[1]) + " on " + argv[0] + ": " + formatMargins(*report));
    std::fflush(stdout);
    return report->wins ? 0 : 1;
}
