// Saved plans: what the player did, noted as PLAN lines, written on every edit, replayed on return.
#include "game/PlanStore.h"

#include <cstdio>
#include <sstream>
#include "game/ChapterFingerprint.h"
#include "game/UserFiles.h"

namespace {

constexpr const char* kFingerprintMark = "# chapter-fingerprint ";

// The fingerprint written in a plan file, or empty when it has none.
std::string storedFingerprint(const std::string& text) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(kFingerprintMark, 0) != 0) continue;
        std::string value = line.substr(std::string(kFingerprintMark).size());
        while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) value.pop_back();
        return value;
    }
    return "";
}

}  // namespace

std::string tPlanStore::fileName(int chapter) {
    char name[32];
    std::snprintf(name, sizeof name, "chapter%02d.plan", chapter);
    return name;
}

std::string tPlanStore::wonFileName(int chapter) {
    char name[32];
    std::snprintf(name, sizeof name, "chapter%02d.won.plan", chapter);
    return name;
}

void tPlanStore::begin(int newChapter, const tLevelRef& newLevel) {
    chapter = newChapter;
    level = newLevel;
    clearNotes();
}

void tPlanStore::clearNotes() {
    actions = Plan{fileName(chapter), {}};
    timeNoted = false;
}

void tPlanStore::note(const PlanAction& action, float time, const Simulation& sim) {
    if (!level) return;
    if (!sim.canUndo() && !sim.canRedo()) {
        clearNotes();
    } else {
        const bool atCursor = action.kind != PlanAction::UNDO && action.kind != PlanAction::REDO;
        if (atCursor && (!timeNoted || time != notedTime)) {
            PlanAction moved;
            moved.kind = PlanAction::TIME;
            moved.time = time;
            actions.actions.push_back(moved);
            timeNoted = true;
            notedTime = time;
        }
        actions.actions.push_back(action);
    }
}

std::string tPlanStore::fileText() const {
    return "# VELDRANE plan for chapter " + std::to_string(chapter) + "; replay it with: veldrane-lab sim level/level" +
           std::to_string(chapter) + ".lua " + fileName(chapter) + "\n" + kFingerprintMark +
           fingerprintText(level ? chapterFingerprint(*level) : 0) + "\n" + formatPlan(actions);
}

bool tPlanStore::save() const { return level && chapter > 0 && writeUserFile(fileName(chapter), fileText()); }

bool tPlanStore::saveWon() const { return level && chapter > 0 && writeUserFile(wonFileName(chapter), fileText()); }

tPlanStore::tRestore tPlanStore::restore(Simulation& sim) {
    clearNotes();
    const std::optional<tUserFile> file = level ? readUserFile(fileName(chapter)) : std::nullopt;
    if (!file) return {};
    std::string problem;
    std::optional<Plan> plan;
    if (storedFingerprint(file->text) != fingerprintText(chapterFingerprint(*level))) {
        problem = file->path + ": made for an earlier version of chapter " + std::to_string(chapter);
    } else {
        plan = parsePlan(file->text, file->path, int(level->cities.size()), problem);
        if (plan && !applyPlan(sim, *plan, problem)) plan.reset();
    }
    if (!plan) {
        const std::string aside = setAsideUserFile(file->path);
        std::printf("veldrane: the saved plan cannot be used (%s); %s, and the chapter starts with an empty plan\n",
                    problem.c_str(), aside.empty() ? "it could not be moved aside" : ("it is kept as " + aside).c_str());
        std::fflush(stdout);
        sim.start(level);
        return {false, problem};
    }
    actions = *plan;
    actions.path = fileName(chapter);
    for (const PlanAction& action : actions.actions)
        if (action.kind == PlanAction::TIME) {
            timeNoted = true;
            notedTime = action.time;
        }
    sim.setTime(0.0f);
    return {true, ""};
}
