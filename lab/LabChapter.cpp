// The lab's chapters and plans: loading, reading, playing.
#include "lab/LabChapter.h"

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include "model/ChapterProcess.h"
#include "stream/Streams.h"

namespace {

// Plans are read whole, so their size is held to what the game itself would read.
constexpr std::size_t kPlanFileLimit = std::size_t{1} << 20;
// Playing a 3,000-edit plan on 50 cities takes more than a second: a play pauses this often.
constexpr std::size_t kActionsPerPause = 8;

}  // namespace

// Only asks: opening a pipe would wait for a writer. What exists but is no regular file (a pipe, a
// device) is left to the loader, which refuses it by name.
bool canReadChapter(const std::string& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    return !ec && std::filesystem::exists(status) && !std::filesystem::is_directory(status) &&
           ::access(path.c_str(), R_OK) == 0;
}

tLevelLoad loadLabChapter(const std::string& path) {
    // The loader answers for a missing file with an empty chapter, so it is caught before asking.
    if (!canReadChapter(path)) {
        tLevelLoad load;
        load.chapterFailed = true;
        load.error = "cannot read chapter " + path;
        return load;
    }
    return loadLevelInChild(path);
}

std::optional<Plan> readPlanFile(const std::string& path, int cityCount, std::string& error) {
    const tLimitedRead file = readFileLimited(path, kPlanFileLimit);
    if (file.outcome != tLimitedRead::read) {
        error = "cannot read plan " + path + ": it " + file.problem();
        return std::nullopt;
    }
    return parsePlan(file.bytes, path, cityCount, error);
}

tLabJob<PlanPlay> playPlanJob(Simulation& sim, tLevelRef level, const Plan& plan, tLabProgress progress) {
    sim.start(level);
    PlanRoutes made;
    PlanPlay played;
    // A play on its own reports how far through the plan it is; inside other work, that work's progress.
    const bool alone = progress.doing[0] == '\0';
    if (alone) progress.doing = "playing the plan";
    // No action needs the slices, only the routes: they are worked out once, at the end.
    sim.holdSlices(true);
    for (std::size_t i = 0; i < plan.actions.size(); ++i) {
        const PlanAction& action = plan.actions[i];
        const std::string why = applyAction(sim, action, made);
        if (!why.empty()) {
            sim.holdSlices(false);
            played.error = plan.path + ":" + std::to_string(action.line) + ": " + why;
            co_return played;
        }
        if ((i + 1) % kActionsPerPause == 0) {
            if (alone) progress.fraction = static_cast<double>(i + 1) / static_cast<double>(plan.actions.size());
            played.stop = co_yield progress;
            if (played.stop != tLabStop::none) {
                sim.holdSlices(false);
                co_return played;
            }
        }
    }
    sim.holdSlices(false);
    played.done = true;
    co_return played;
}

PlanPlay playPlan(Simulation& sim, const tLevelRef& level, const Plan& plan, const tLabControl& control) {
    return playPlanJob(sim, level, plan).run(control);
}

bool planWins(const tLevelRef& level, const Plan& plan, std::string& error) {
    Simulation sim;
    sim.start(level);
    return applyPlan(sim, plan, error) && sim.targetsMet();
}

bool planTextWins(const tLevelRef& level, const std::string& text, std::string& error) {
    const auto plan = parsePlan(text, "(found plan)", static_cast<int>(level->cities.size()), error);
    return plan && planWins(level, *plan, error);
}

std::string hintRoutesPlan(const tLevel& level) {
    std::string text;
    char line[96];
    for (const tHintRoute& r : level.hintRoutes) {
        std::snprintf(line, sizeof line, "time %.9g\ncreate %d %d %d\n", r.startTime, r.from, r.toward, r.arrowType);
        text += line;
        if (r.endTime < 1.0f) {
            std::snprintf(line, sizeof line, "time %.9g\nclose %d %d\n", r.endTime, r.from, r.toward);
            text += line;
        }
    }
    return text;
}

bool hintRoutesWin(const tLevelRef& level, std::string& error) {
    const auto plan = parsePlan(hintRoutesPlan(*level), "(hint routes)", static_cast<int>(level->cities.size()), error);
    return plan && planWins(level, *plan, error);
}

std::string referencePlanPath(const std::string& chapter) {
    const std::filesystem::path path(chapter);
    return (path.parent_path() / "solutions" / path.stem()).string() + ".plan";
}
