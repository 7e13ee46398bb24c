// Kept plans: written from the history on every edit, played back on return, never lost to a bad file.
#include "game/PlanStore.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include "sim/ChapterFingerprint.h"
#include "game/HintSteps.h"
#include "model/tLevelLoader.h"
#include "game/UserFiles.h"
#include "sim/Workbench.h"
#include "model/Printable.h"

namespace {

constexpr const char* kFingerprintMark = "# chapter-fingerprint ";
constexpr const char* kHintsMark = "# hints-used ";
constexpr const char* kWonMark = "# routes-and-par ";
constexpr const char* kRecordMark = "# record ";

// "F E S" back, each a count of at most ten digits; zeros for anything else.
tPlanStore::tRecord parseRecord(const std::string& value) {
    std::istringstream in(value);
    std::string words[3], rest;
    if (!(in >> words[0] >> words[1] >> words[2]) || (in >> rest)) return {};
    long numbers[3] = {};
    for (int k = 0; k < 3; ++k) {
        if (words[k].empty() || words[k].size() > 10 || words[k].find_first_not_of("0123456789") != std::string::npos) return {};
        numbers[k] = std::stol(words[k]);
    }
    return {numbers[0], numbers[1], numbers[2]};
}
constexpr const char* kViewMark = "# view ";

// The value of a plan file's comment line that starts with `mark`, or empty when it has none.
std::string stored(const std::string& text, const char* mark) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(mark, 0) != 0) continue;
        std::string value = line.substr(std::string(mark).size());
        while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) value.pop_back();
        return value;
    }
    return "";
}

std::string storedFingerprint(const std::string& text) { return stored(text, kFingerprintMark); }

// A small count from a comment line; 0 for anything else.
int storedCount(const std::string& value) {
    if (value.empty() || value.size() > 4 || value.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::stoi(value);
}

// What a file may say of a chapter's hint steps and par: no more than a chapter can have (its
// hints, then one or two steps of ghost routes; its hint routes).
constexpr int kMostHintSteps = int(kMaxHints) + 2;
constexpr int kMostPar = int(kMaxHintRoutes);

std::string viewText(const tPlanStore::tView& view) {
    char text[64];
    std::snprintf(text, sizeof text, "%.9g %d %d", double(view.time), static_cast<int>(view.people), view.pinned);
    return text;
}

// "T P C": a time on the time line, a route type, a city number of the chapter's (0: none).
std::optional<tPlanStore::tView> parseView(const std::string& value, int cities) {
    std::istringstream in(value);
    std::string time, rest;
    int people = 0, pinned = -1;
    if (!(in >> time >> people >> pinned) || (in >> rest) || time.size() > 16) return std::nullopt;
    char* end = nullptr;
    const float t = std::strtof(time.c_str(), &end);
    tPlanStore::tView view{.time = t, .pinned = pinned};
    if (end != time.c_str() + time.size() || !(t >= 0.0f && t <= 1.0f) || !routeTypeOf(people, view.people) ||
        pinned < 0 || pinned > cities)
        return std::nullopt;
    return view;
}

std::string numberedName(const char* format, int chapter) {
    char name[40];
    std::snprintf(name, sizeof name, format, chapter);
    return name;
}

}  // namespace

std::string tPlanStore::chapterKey(int chapter) { return numberedName("chapter%02d", chapter); }

std::string tPlanStore::playerKey(const tLevel& level) { return "player-" + fingerprintText(chapterFingerprint(level)); }

std::string tPlanStore::fileName(int chapter) { return chapterKey(chapter) + ".plan"; }

std::string tPlanStore::wonFileName(int chapter) { return chapterKey(chapter) + ".won.plan"; }

std::string tPlanStore::lastGoodFileName(int chapter) { return chapterKey(chapter) + ".prev.plan"; }

void tPlanStore::begin(int newChapter, const tLevelRef& newLevel) {
    // Hints asked for stay asked for through a retry of the same chapter.
    const std::string newKey = newChapter > 0 ? chapterKey(newChapter) : std::string();
    if (newKey != key) {
        hintsUsed = 0;
        record = {};
        view = {};
        saved_ = 0;
    }
    chapter = newChapter;
    key = newKey;
    level = newLevel;
    emptied = false;
    restoredView.reset();
}

void tPlanStore::beginPlayer(const tLevelRef& newLevel) {
    begin(0, newLevel);
    if (newLevel) key = playerKey(*newLevel);
}

std::string tPlanStore::fileHead() const {
    const std::string what = chapter > 0 ? "chapter " + std::to_string(chapter) + "; replay it with: veldrane-lab sim level/level" +
                                               std::to_string(chapter) + ".lua " + key + ".plan"
                                         : "a player's chapter; replay it with: veldrane-lab sim CHAPTER " + key + ".plan";
    return "# VELDRANE plan for " + what + "\n" + kFingerprintMark +
           fingerprintText(level ? chapterFingerprint(*level) : 0) + "\n" + kHintsMark + std::to_string(hintsUsed) +
           "\n" + kViewMark + viewText(view) + "\n" + kRecordMark + std::to_string(record.planningFrames) + " " +
           std::to_string(record.edits) + " " + std::to_string(record.submits) + "\n";
}

std::string tPlanStore::fileText(const Simulation& sim) const { return fileHead() + formatPlan(planOfHistory(sim)); }

tPlanStore::tKept tPlanStore::kept(const tPlayerFolders& folders, int chapter) { return kept(folders, chapterKey(chapter)); }

tPlanStore::tKept tPlanStore::kept(const tPlayerFolders& folders, const std::string& key) {
    tKept found;
    if (const std::optional<tUserFile> plan = readUserFile(folders, key + ".plan"); plan && plan->usable())
    {
        found.hintsUsed = std::min(storedCount(stored(plan->text, kHintsMark)), kMostHintSteps);
        found.record = parseRecord(stored(plan->text, kRecordMark));
    }
    if (const std::optional<tUserFile> won = readUserFile(folders, key + ".won.plan"); won && won->usable()) {
        const std::string value = stored(won->text, kWonMark);
        const std::size_t space = value.find(' ');
        if (space != std::string::npos) {
            found.wonRoutes = storedCount(value.substr(0, space));
            found.par = storedCount(value.substr(space + 1));
            if (found.par > kMostPar) found.par = 0;  // no chapter has such a par: not at par
        }
    }
    return found;
}

void tPlanStore::save(Plan plan) {
    if (level && !key.empty() && !readOnly)
        queue_.put(key + ".plan", [head = withSavedMark(++saved_, fileHead()), plan = std::move(plan)] {
            return head + formatPlan(plan);
        });
}

void tPlanStore::save(const Simulation& sim) {
    // The frame takes the plan's actions from the history; writing them out as text, the costly
    // part of a long plan, is the queue's.
    if (level && !key.empty() && !readOnly)
        queue_.put(key + ".plan", [head = withSavedMark(++saved_, fileHead()), plan = planOfHistory(sim)] {
            return head + formatPlan(plan);
        });
}

tUserWrite tPlanStore::saveWon(const Simulation& sim, int par) {
    const std::string routes = std::to_string(sim.routesThatAct()) + " " + std::to_string(par);
    if (!level || key.empty() || readOnly) return {};
    return writeUserFile(folders, key + ".won.plan",
                         withSavedMark(++saved_, std::string(kWonMark) + routes + "\n" + fileText(sim)));
}

std::string tPlanStore::play(tWorkbench& bench, const std::string& text, const std::string& path) const {
    bench.start(level);
    if (storedFingerprint(text) != fingerprintText(chapterFingerprint(*level)))
        return path + ": made for an earlier version of " + (chapter > 0 ? "chapter " + std::to_string(chapter) : key);
    std::string problem;
    const std::optional<Plan> plan = parsePlan(text, path, int(level->cities.size()), problem);
    if (plan && applyPlan(bench, *plan, problem)) {
        bench.apply(PlanAction{.kind = PlanAction::TIME, .time = 0.0f});
        return {};
    }
    bench.start(level);
    return problem;
}

tPlanStore::tRestore tPlanStore::restore(tWorkbench& bench) {
    restoredView.reset();
    if (!level || emptied) {
        emptied = false;
        return {};
    }
    flush();  // what was asked to be kept is what is read
    const std::optional<tUserFile> kept = key.empty() ? std::nullopt : readUserFile(folders, key + ".plan");
    if (!kept) return {};
    saved_ = std::max(saved_, savedMark(kept->text));
    // A pipe, a folder or a file too large to be a plan is damaged before a byte of it is read.
    std::string problem = kept->usable() ? play(bench, kept->text, kept->path) : kept->damage;
    // Hints asked for stay asked for, whatever became of the plan.
    if (kept->usable()) {
        hintsUsed = std::min(storedCount(stored(kept->text, kHintsMark)), hints::stepCount(*level));
        record = parseRecord(stored(kept->text, kRecordMark));
    }
    if (problem.empty()) {
        restoredView = parseView(stored(kept->text, kViewMark), int(level->cities.size()));
        // The plan that last loaded, for the day this one cannot be used.
        if (!readOnly) writeUserFile(folders, key + ".prev.plan", kept->text);
        return {tRestore::RESTORED, ""};
    }
    const std::string aside = readOnly ? std::string() : setAsideUserFile(kept->path);
    tRestore restored{tRestore::EMPTY, problem};
    const std::pair<std::string, tRestore::Outcome> fallbacks[] = {{key + ".prev.plan", tRestore::PREVIOUS},
                                                                   {key + ".won.plan", tRestore::WON}};
    for (const auto& [name, outcome] : fallbacks) {
        const std::optional<tUserFile> other = readUserFile(folders, name);
        if (other && other->usable() && play(bench, other->text, other->path).empty()) {
            restored.outcome = outcome;
            break;
        }
    }
    const char* instead = restored.outcome == tRestore::PREVIOUS ? "the plan that last loaded is played instead"
                          : restored.outcome == tRestore::WON    ? "the plan that passed review is played instead"
                                                                 : "the chapter starts with an empty plan";
    std::printf("veldrane: the saved plan cannot be used (%s); %s, and %s\n", printable(problem).c_str(),
                aside.empty() ? "it could not be moved aside" : ("it is kept as " + printable(aside)).c_str(), instead);
    std::fflush(stdout);
    // What is played now is the kept plan from here on.
    if (restored.outcome != tRestore::EMPTY) save(bench.sim());
    return restored;
}
