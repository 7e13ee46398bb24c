// Plans passed on as codes: the plan's code copied, a pasted code made the plan as one edit.
#include "game/tGame.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>
#include "game/PlanPicture.h"
#include "game/Solutions.h"
#include "sim/ChapterFingerprint.h"
#include "sim/PlanCode.h"

namespace {

constexpr int kShareNoticeFrames = 600;  // ten seconds: long enough to read a code off the line

// Why a code was refused, in the player's words.
tText refusalWords(const tPlanCodeResult& read, const tCatalogue& words) {
    using tOutcome = tPlanCodeResult::tOutcome;
    switch (read.outcome) {
    case tOutcome::OK: break;
    case tOutcome::DAMAGED: return words.tr("这不是完整的方案代码：复制时改动了或少了一截");
    case tOutcome::NEWER: return words.tr("这个方案代码来自更新版本的游戏，这里读不了");
    case tOutcome::OTHER_CHAPTER:
        // TRANSLATORS: a pasted plan code made for another chapter; %s is that chapter's numeral.
        return read.chapter > 0 ? fill(words.tr("这个方案代码是第 %s 章的，不是这一章的"), {numeral(words, read.chapter)})
                                : words.tr("这个方案代码是别的章的，不是这一章的");
    case tOutcome::CHANGED_CHAPTER:
        return words.tr("这个方案代码是这一章改动之前的：城市、人口、饥荒或目标已经不同");
    }
    return {};
}

}  // namespace

void tGame::openSharedPlan(const std::string& code) {
    const tCatalogue& words = assets.words();
    const int chapter = planCodeChapter(code);
    shareNoticeFrames = kShareNoticeFrames;
    if (chapter < 1 || chapter > levelSelector.totalLevel) {
        shareNotice = words.tr("这个网址里的方案代码不完整，没有打开");
        return;
    }
    if (chapter > levelSelector.passedLevel) {
        // TRANSLATORS: a page address brought a plan code for a chapter not yet open; %1$s is its
        // numeral, %2$s the numeral of the chapter to pass first.
        shareNotice = fill(words.tr("网址里的方案代码是第 %1$s 章的：先通过第 %2$s 章才能打开"),
                           {numeral(words, chapter), numeral(words, levelSelector.passedLevel)});
        return;
    }
    shareNoticeFrames = 0;
    levelSelector.currentLevel = chapter;
    openChosenChapter();
    if (level && level->id == chapter) pendingCode = code;
}

namespace {

// The plan of the chapter's won file as a solution (its code and key), when it plays on the
// chapter as it is now.
std::optional<tSolution> wonFileSolution(const tPlayerFolders& folders, const tLevelRef& level, int chapter, int hints) {
    const std::optional<tUserFile> file = readUserFile(folders, tPlanStore::wonFileName(chapter));
    if (!level || !file || !file->usable()) return std::nullopt;
    if (file->text.find("# chapter-fingerprint " + fingerprintText(chapterFingerprint(*level)) + "\n") == std::string::npos)
        return std::nullopt;
    std::string error;
    const std::optional<Plan> plan = parsePlan(file->text, file->path, int(level->cities.size()), error);
    Simulation played;
    played.start(level);
    if (!plan || !applyPlan(played, *plan, error) || !played.targetsMet()) return std::nullopt;
    const tPlanStore::tKept kept = tPlanStore::kept(folders, chapter);
    return tSolution{.won = "-", .routes = kept.wonRoutes, .par = kept.par, .hints = hints, .key = solutionKey(played),
                     .code = planCode(planOfLog(played), chapter, chapterFingerprint(*level))};
}

}  // namespace

void tGame::keepWinningPlan() {
    const int chapter = level ? level->id : 0;
    if (!level || chapter < 1 || std::size_t(chapter) >= levelSelector.solutions.size()) return;
    const tPlanStore::tKept kept = tPlanStore::kept(folders, chapter);
    std::vector<tSolution> list = readSolutions(folders, chapter, kept.wonRoutes, kept.par);
    if (!list.empty() && list.front().fromWonFile()) {
        const std::optional<tSolution> old = wonFileSolution(folders, level, chapter, 0);
        list.clear();
        if (old) list.push_back(*old);
    }
    const tSolution won{.won = wallClock ? wallClock() : "-",
                        .routes = static_cast<int>(sim.routesThatAct()),
                        .par = par(),
                        .hints = plans.hintsUsed,
                        .key = solutionKey(sim),
                        .code = planCode(planOfLog(sim), chapter, chapterFingerprint(*level))};
    const bool added = keepSolution(list, won);
    levelSelector.solutions[std::size_t(chapter)] = list;
    if (added && writesFiles && !plans.readOnly) writeUserFile(folders, solutionsFileName(chapter), solutionsText(chapter, list));
}

void tGame::useSolution(int index, bool copy) {
    const std::size_t chapter = std::size_t(levelSelector.currentLevel);
    if (chapter >= levelSelector.solutions.size() || index < 0 ||
        std::size_t(index) >= levelSelector.solutions[chapter].size())
        return;
    const tSolution& s = levelSelector.solutions[chapter][std::size_t(index)];
    music.effect(tSound::BUTTON);
    if (copy) {
        const tCatalogue& words = assets.words();
        shareNoticeFrames = kShareNoticeFrames;
        // The won file's plan has a code only once its chapter is loaded.
        if (s.fromWonFile()) shareNotice = words.tr("这个解法的代码要进入本章后才能复制");
        else if (clipboard && clipboard->setText(s.code)) shareNotice = fill(words.tr("方案代码已复制：%s"), {fromUtf8(s.code)});
        else shareNotice = fill(words.tr("方案代码（没能放进剪贴板）：%s"), {fromUtf8(s.code)});
        return;
    }
    const std::string code = s.code;
    const bool wonFile = s.fromWonFile();
    openChosenChapter();
    if (!level || level->id != int(chapter)) return;
    pendingCode = code;
    pendingWonFile = wonFile;
}

void tGame::pastePendingCode() {
    if (std::exchange(pendingWonFile, false)) {
        const std::optional<tSolution> old = level ? wonFileSolution(folders, level, level->id, 0) : std::nullopt;
        pendingCode = old ? old->code : std::string();
    }
    if (pendingCode.empty()) return;
    pasteCode(std::exchange(pendingCode, {}));
    shareNotice = planning.editNote;
    shareNoticeFrames = kShareNoticeFrames;
}

void tGame::writePicture() {
    if (!level) return;
    const tCatalogue& words = assets.words();
    shareNoticeFrames = kShareNoticeFrames;
    music.effect(tSound::BUTTON);
    if (!pictures || picturesFolder.empty()) {
        shareNotice = words.tr("这里存不了动图");
        return;
    }
    std::error_code ignored;
    std::filesystem::create_directories(picturesFolder, ignored);
    // A new name each time: a picture kept before is never written over.
    std::string path;
    for (int k = 1; k <= 9999; ++k) {
        char name[48];
        std::snprintf(name, sizeof name, "veldrane-chapter%02d-%d.gif", level->id, k);
        path = picturesFolder + "/" + name;
        if (!std::filesystem::exists(path, ignored)) break;
    }
    std::string error;
    bool written = false;
    {
        tPlanSweep sweep(*this);
        written = pictures->writeAnimation(path, kPlanPictureFrames, [&sweep](tDrawLayer& g, int k) {
            sweep.draw(g, k);
            return tPlanSweep::delayOf(k);
        }, error);
    }
    // TRANSLATORS: a plan's animated picture was written; %s is the file's path (or, in the browser,
    // its name, downloaded).
    const tText where = fromUtf8(pictures->downloads() ? std::filesystem::path(path).filename().string() : path);
    shareNotice = written ? fill(pictures->downloads() ? words.tr("动图已下载：%s") : words.tr("动图已存到 %s"), {where})
                          // TRANSLATORS: the picture could not be written; %s says why (in English).
                          : fill(words.tr("动图没能存下：%s"), {fromUtf8(error)});
}

void tGame::copyCode() {
    if (!level) return;
    const tCatalogue& words = assets.words();
    const std::string code = planCode(planOfLog(sim), level->id, chapterFingerprint(*level));
    const tText shown = fromUtf8(code);
    // The code is on the hint line either way, so a clipboard that did not take it loses nothing.
    if (clipboard && clipboard->setText(code))
        // TRANSLATORS: a plan code was put on the clipboard; %s is the code (Latin letters and digits).
        shareNotice = fill(words.tr("方案代码已复制：%s"), {shown});
    else
        // TRANSLATORS: the clipboard could not take the plan code, shown here (%s) to be copied by hand.
        shareNotice = fill(words.tr("方案代码（没能放进剪贴板）：%s"), {shown});
    shareNoticeFrames = kShareNoticeFrames;
    music.effect(tSound::BUTTON);
}

void tGame::pasteCode(const std::string& code) {
    if (!level) return;
    shareNoticeFrames = 0;  // what this paste did is said in its place
    const tCatalogue& words = assets.words();
    const tPlanCodeResult read = readPlanCode(code, level->id, chapterFingerprint(*level),
                                              static_cast<int>(level->cities.size()));
    if (!read.ok()) {
        music.effect(tSound::REVIEW_FAILED);
        planning.say(refusalWords(read, words));
        return;
    }
    // One step: every route on the map taken away, then the code's drawn from the present, its
    // routes named by their numbers in this workbench. The cursor goes back where the player had it.
    const float cursor = sim.time();
    const std::size_t stepsBefore = sim.undoDepth();
    bench.apply(PlanAction{.kind = PlanAction::BEGIN});
    bench.apply(PlanAction{.kind = PlanAction::TIME, .time = 0.0f});
    const std::vector<tArrowRef> onMap(sim.allRoutes().begin(), sim.allRoutes().end());
    bool played = true;
    for (const tArrowRef& route : onMap)
        played = played && bench.apply(PlanAction{.kind = PlanAction::REMOVE, .route = bench.numberOf(route)}).done();
    std::vector<tArrowRef> made;
    for (PlanAction action : read.plan.actions) {
        if (!played) break;
        if (action.route > 0) action.route = bench.numberOf(made[std::size_t(action.route) - 1]);
        const tEditResult result = bench.apply(action);
        played = result.done();
        if (played && action.kind == PlanAction::CREATE) made.push_back(result.route);
    }
    bench.apply(PlanAction{.kind = PlanAction::END});
    bench.apply(PlanAction{.kind = PlanAction::TIME, .time = cursor});
    std::optional<Plan> kept;
    if (played && keepsPlans && writesFiles) {
        kept = planOfHistory(sim);
        played = kept->actions.size() <= kMostPlanActions;
    }
    if (!played) {
        // The code's own sum held, so only a full history stops it; nothing of it stays.
        if (sim.undoDepth() > stepsBefore) bench.takeBack();
        refreshMap();
        music.effect(tSound::REVIEW_FAILED);
        planning.say(words.tr("这个方案代码在这一章走不通，或方案已太长；没有改动"));
        return;
    }
    ++plans.record.edits;
    if (kept) plans.save(std::move(*kept));
    music.effect(tSound::DRAW);
    int met = 0;
    for (const tTargetReading& reading : readTargets(level.get(), sim)) met += reading.holds ? 1 : 0;
    const tText targets = fill(words.tr("目标 %1$d/%2$d"),
                               {numberText(met), numberText(static_cast<long>(level->winConds.size()))});
    // TRANSLATORS: a pasted plan code became the plan; %1$s the targets met ("目标 2/3"), %2$s its
    // routes against par ("4 条路线 · 标准 3").
    planChanged(fill(words.tr("载入了方案代码：%1$s，%2$s"),
                     {targets, routesAgainstPar(words, static_cast<int>(sim.routesThatAct()), par())}) +
                words.tr("；") + undoPrompt());
}
