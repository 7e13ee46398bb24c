// Publishing: the checks and the par search as one job, and the chapter written with what they found.
#include "lab/Publish.h"
#include <algorithm>
#include <climits>
#include <cstdio>
#include "lab/LabChapter.h"
#include "lab/Lint.h"
#include "model/ChapterReader.h"
#include "model/ChapterWriter.h"
#include "sim/ChapterFingerprint.h"
#include "sim/Simulation.h"

namespace {

// The routes of a winning plan as ghost routes, one per stretch a route is open; none when the
// stretches, drawn as a player draws ghosts, would not win with `count` routes.
std::vector<tHintRoute> ghostsOf(const tLevelRef& level, const std::string& planText, std::size_t count) {
    // Each step below writes its reason for failing here, but the text goes no further: a plan
    // that fails yields no ghosts and no refusal.
    std::string error;
    const auto plan = parsePlan(planText, "(par plan)", static_cast<int>(level->cities.size()), error);
    if (!plan) return {};
    Simulation sim;
    sim.start(level);
    if (!applyPlan(sim, *plan, error) || !sim.targetsMet()) return {};
    std::vector<tHintRoute> ghosts;
    for (const RouteReplay::Span& span : sim.openSpans()) {
        // A stretch of no length shows nothing and would upset the comparison with `count` below.
        // Written as a negation, the test also drops a time that is not a number.
        if (!(span.from < span.to)) continue;
        ghosts.push_back({level->numberOf(span.route->from), level->numberOf(span.route->toward),
                          static_cast<int>(span.route->arrowType), span.from, span.lasts ? 1.0f : span.to});
    }
    tLevel drawn = *level;
    drawn.hintRoutes = ghosts;
    const auto ref = std::make_shared<tLevel>(drawn);
    // A route closed and reopened gives two stretches, so a par of 3 may come to 4 ghosts; such a
    // plan is turned down rather than shown with more routes than its par.
    if (ghosts.size() != count || !hintRoutesWin(ref, error)) return {};
    return ghosts;
}

}  // namespace

// Gives for instance "par 3, proved" or "par 3, at least 2", and an empty text for a par not
// published.
std::string parWords(const tChapterPar& par) {
    if (!par.published()) return {};
    return "par " + std::to_string(par.routes) +
           (par.proved() ? std::string(", proved") : ", at least " + std::to_string(par.atLeast));
}

std::string marginWords(const MarginReport& report) {
    char text[160];
    const TimeWindow* narrowest = report.narrowest();
    const TargetSlack* tightest = report.tightest();
    std::string out = narrowest ? "" : "no time lines";
    if (narrowest) {
        std::snprintf(text, sizeof text, "narrowest window %g px", narrowest->width());
        out = text;
    }
    // The first part is already copied into `out`, so the buffer can be used again. A relative
    // slack of 0.034 prints as 3.4%; with no tightest target it prints as 100.0%.
    std::snprintf(text, sizeof text, ", tightest slack %.1f%%", tightest ? tightest->relative() * 100.0 : 100.0);
    return out + text;
}

// `font` is held by reference and read after the first pause, so it must outlive the job; `level`
// and `plan` are the job's own.
tLabJob<Publication> publishJob(tLevelRef level, Plan plan, const tFont& font, PublishOptions options) {
    Publication out;
    tLabStop stop = tLabStop::none;
    // What was published of the chapter before is of another chapter, perhaps: it is found afresh.
    auto chapter = std::make_shared<tLevel>(*level);
    chapter->par = {};

    stop = co_yield tLabProgress{.doing = "checking the chapter", .fraction = 0.0};
    // A stop returns with no refusals, which is how a caller tells an interrupted job from a
    // chapter turned down.
    if ((out.stoppedBy = stop) != tLabStop::none) co_return out;
    for (const std::string& problem : lintLevel(*chapter, "chapter", font)) out.refusals.push_back(problem);
    if (!out.refusals.empty()) co_return out;

    stop = co_yield tLabProgress{.doing = "playing the author's plan", .fraction = 0.05};
    if ((out.stoppedBy = stop) != tLabStop::none) co_return out;
    tLabJob<MarginOutcome> margins = measureMarginsJob(chapter, plan);
    LAB_AWAIT(stop, margins);
    MarginOutcome measured = margins.take();
    if (!measured.report) {
        out.refusals.push_back("the plan cannot be played: " + measured.error);
        co_return out;
    }
    // Kept before the checks that follow, so a refused plan still comes back with its
    // measurements.
    out.margins = std::move(measured.report);
    if ((out.stoppedBy = out.margins->stoppedBy) != tLabStop::none) co_return out;
    if (!out.margins->wins) {
        for (std::size_t i = 0; i < out.margins->targets.size(); ++i) {
            const TargetSlack& t = out.margins->targets[i];
            // A slack of exactly 0 counts as a miss. The value is clamped before it is narrowed to
            // int: 3000000000 is passed on as 2147483647.
            if (t.slack <= 0)
                out.refusals.push_back("the plan does not win: target " + std::to_string(i + 1) + " fails: " + t.text +
                                       " (it comes to " + toUtf8(formatPeople(static_cast<int>(std::clamp<long long>(t.value, INT_MIN, INT_MAX)))) + ")");
        }
        // Keeps a losing plan from returning without a reason when no single target shows a miss.
        if (out.refusals.empty()) out.refusals.push_back("the plan does not win");
        co_return out;
    }

    ParOptions par;
    par.searchBudget = options.searchBudget;
    par.proofBudget = options.proofBudget;
    par.threads = options.threads;
    // The plan has been measured as a win by now; if the result is marked `fromKnown`, the ghosts
    // may be drawn from this same plan.
    par.known = plan;
    stop = co_yield tLabProgress{.doing = "searching for the par", .fraction = 0.2};
    if ((out.stoppedBy = stop) != tLabStop::none) co_return out;
    tLabJob<ParResult> search = findParJob(chapter, par);
    LAB_AWAIT(stop, search);
    out.par = search.take();
    if ((out.stoppedBy = out.par.stoppedBy) != tLabStop::none) co_return out;
    if (!out.par.error.empty() || !out.par.found) {
        out.refusals.push_back("no par: " + (out.par.error.empty() ? std::string("the search found none") : out.par.error));
        co_return out;
    }
    chapter->par.routes = static_cast<int>(out.par.count);
    chapter->par.atLeast = static_cast<int>(out.par.lowerBound);
    chapter->par.fingerprint = fingerprintText(chapterFingerprint(*chapter));

    // The ghosts show the par plan, a step of the hints each; without hints there are none to show them.
    if (!chapter->hints.empty()) {
        // The text the search found comes first, then its routes written as lines, and last the
        // author's plan.
        const std::string text = !out.par.foundText.empty() ? out.par.foundText
                                 : !out.par.fromKnown       ? planText(out.par.routes)
                                                            : formatPlan(plan);
        // When no ghosts come back, the hint routes the chapter already had stay in place, and the
        // check below judges those instead.
        if (auto ghosts = ghostsOf(chapter, text, out.par.count); !ghosts.empty()) chapter->hintRoutes = std::move(ghosts);
    }
    std::string error;
    if (!chapter->hintRoutes.empty() && !hintRoutesWin(chapter, error)) {
        out.refusals.push_back("its hint routes do not win the chapter" + (error.empty() ? std::string() : ": " + error));
        co_return out;
    }
    out.file = writeChapter(*chapter);
    // Reading the text back must need no repair. With no error given, the first repair is the
    // reason, so an unclean load without an error must list at least one.
    const tLevelLoad back = readChapterData(out.file, "published");
    if (!back.clean()) {
        out.refusals.push_back("the chapter as written does not read back: " +
                               (back.error.empty() ? back.repairs.front() : back.error));
        co_return out;
    }
    // Hands out the chapter as read back, so it matches the file text. `file` is already filled
    // when the read fails, so `published` is what callers must test.
    out.chapter = back.level;
    out.published = true;
    co_return out;
}

// Runs the job to its end before returning, which keeps the caller's `font` alive for as long as
// the job needs it.
Publication publishChapter(const tLevelRef& level, const Plan& plan, const tFont& font, const PublishOptions& options,
                           const tLabControl& control) {
    return publishJob(level, plan, font, options).run(control);
}
