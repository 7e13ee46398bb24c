// A chapter judged whole: lint, hint routes and the reference plan's margins.
#include "lab/ChapterCheck.h"
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include "lab/HurriedPlan.h"
#include "sim/PlanCode.h"
#include "lab/LabChapter.h"
#include "lab/Lint.h"
#include "lab/Margin.h"
#include "model/BuiltInCatalogues.h"
#include "sim/ChapterFingerprint.h"

namespace {

std::string oneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ';');
    if (!text.empty() && text.back() == ';') text.pop_back();
    return text;
}

// Whether a person can find the reference plan by hand: it wins, none of its times sits on a sliver
// of the time bar, and no target holds by a hair.
std::vector<std::string> checkReferencePlan(const std::string& chapter, ChapterCheck& check, const tLabControl& control) {
    const std::string planPath = referencePlanPath(chapter);
    std::string error;
    const tLevelLoad load = loadLabChapter(chapter);
    if (load.failed()) error = load.error;
    else check.repairs.insert(check.repairs.end(), load.repairs.begin(), load.repairs.end());
    std::optional<Plan> plan;
    if (!load.failed()) plan = readPlanFile(planPath, static_cast<int>(load.level->cities.size()), error);
    std::optional<MarginReport> report;
    if (plan) report = measureMargins(load.level, *plan, error, control);
    if (!report) return {"reference plan: " + error};
    check.stoppedBy = report->stoppedBy;
    if (check.stoppedBy != tLabStop::none) return {};
    if (!report->wins) return {"reference plan " + planPath + " does not win"};
    std::vector<std::string> problems;
    char text[160];
    for (const auto& w : report->windows)
        if (w.width() < kAuthorsWindowPixels) {
            std::snprintf(text, sizeof text, "reference plan line %d: its time can move over only %g px (keep %g)",
                          w.line, w.width(), kAuthorsWindowPixels);
            problems.emplace_back(text);
        }
    for (std::size_t i = 0; i < report->targets.size(); ++i)
        if (report->targets[i].relative() < kAuthorsSlack) {
            std::snprintf(text, sizeof text, "reference plan: target %zu holds by only %.1f%% (keep %g%%)", i + 1,
                          report->targets[i].relative() * 100.0, kAuthorsSlack * 100.0);
            problems.emplace_back(text);
        }
    const TimeWindow* narrowest = report->narrowest();
    const TargetSlack* tightest = report->tightest();
    std::string window = "no time lines";
    if (narrowest) {
        std::snprintf(text, sizeof text, "narrowest window %g px", narrowest->width());
        window = text;
    }
    std::snprintf(text, sizeof text, ", tightest slack %.1f%%", tightest ? tightest->relative() * 100.0 : 100.0);
    check.summary = "reference plan: " + window + text;
    return problems;
}

}  // namespace

std::vector<tLanguage> chapterLanguages(const std::string& path) {
    std::vector<tLanguage> languages{tLanguage::zh};
    const std::string name = std::filesystem::path(path).stem().string();
    for (int k = 1; k < kLanguageCount; ++k)
        if (!builtInCatalogue(languageCode(static_cast<tLanguage>(k)), name).empty())
            languages.push_back(static_cast<tLanguage>(k));
    return languages;
}

ChapterCheck checkChapter(const std::string& path, const tFont& font, const ChapterCheckOptions& options,
                          const tLabControl& control) {
    ChapterCheck check;
    const std::vector<tLanguage> languages = options.languages.empty() ? chapterLanguages(path) : options.languages;
    for (const tLanguage language : languages) {
        if ((check.stoppedBy = control.check()) != tLabStop::none) return check;
        // The loading and the lint each get the chapter's own time, or what is left of the check's.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(control.deadline - tLabControl::Clock::now()) -
                          kChapterKillGrace;
        const auto limit = std::max(std::chrono::milliseconds(1), std::min(kChapterTimeLimit, left));
        std::vector<std::string> problems = lintChapterGuarded(path, font, language, limit);
        // Cut short by the check's own bound, the lint's last word would blame the chapter: a lint
        // given less than the chapter's own time, that used it up, ran into the check's bound.
        if (limit < kChapterTimeLimit) {
            check.stoppedBy = control.check();
            if (check.stoppedBy == tLabStop::none && tLabControl::Clock::now() + kChapterKillGrace >= control.deadline)
                check.stoppedBy = tLabStop::deadline;
            if (check.stoppedBy != tLabStop::none) return check;
        }
        for (std::string& problem : problems)
            check.problems.push_back(language == tLanguage::zh ? std::move(problem)
                                                               : languageCode(language) + (": " + problem));
    }
    // The ghosts show the player a way through, so together they have to win; played outside the
    // child, after the lint found the chapter loads.
    if (check.problems.empty()) {
        const tLevelLoad load = loadLabChapter(path);
        std::string error;
        if (!load.failed()) check.repairs.insert(check.repairs.end(), load.repairs.begin(), load.repairs.end());
        // A published chapter's par holds for the chapter it was found on, known by its fingerprint.
        if (!load.failed() && load.level->par.published() &&
            load.level->par.fingerprint != fingerprintText(chapterFingerprint(*load.level)))
            check.problems.push_back("its par was found for another version of the chapter (fingerprint " +
                                     load.level->par.fingerprint + ", now " +
                                     fingerprintText(chapterFingerprint(*load.level)) + ")");
        if (!load.failed() && !load.level->hintRoutes.empty() && !hintRoutesWin(load.level, error))
            check.problems.push_back("its hint routes do not win the chapter" + (error.empty() ? std::string() : ": " + error));
        // Every late chapter holds a trap: the plan a hurried player draws first does not win it.
        if (!load.failed() && chapterNumberOfPath(path) >= kFirstTrappedChapter) {
            const std::string hurried = hurriedPlanText(*load.level);
            std::string playError;
            if (!hurried.empty() && planTextWins(load.level, hurried, playError))
                check.problems.push_back("the hurried plan wins it, so it holds no trap: " + oneLine(hurried));
        }
    }
    if (options.margin)
        for (auto& problem : checkReferencePlan(path, check, control))
            check.problems.push_back(std::move(problem));
    return check;
}
