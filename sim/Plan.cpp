// The PLAN text format: parsing, writing, and playing a plan on a simulation.
#include "sim/Plan.h"

#include "sim/Workbench.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <algorithm>
#include <unordered_map>

namespace {

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

bool parseWhole(const std::string& word, int& value) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// Times are read and written through the C library (in the "C" locale the game keeps), as not every
// standard library converts floating point with <charconv>. What <charconv> refuses is refused
// here too: a leading "+" and hexadecimal.
bool parseWhole(const std::string& word, float& value) {
    const size_t digits = word.find_first_not_of('-');
    if (word.empty() || word[0] == '+' ||
        (digits != std::string::npos && (word.compare(digits, 2, "0x") == 0 || word.compare(digits, 2, "0X") == 0)))
        return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtof(word.c_str(), &end);
    // Too large a number is refused, and so is "nan" or "inf" (no place on the time line); one too
    // small for a normal float reads as the nearest there is.
    return std::isfinite(value) && end == word.c_str() + word.size();
}

// The shortest decimal that reads back to the same 32-bit time: the fewest digits in fixed or in
// exponent notation, whichever is shorter (fixed on a tie).
std::string shortestDecimal(float value) {
    char number[80];
    auto shortest = [&](const char* format, int most) {
        for (int precision = 0; precision <= most; ++precision) {
            std::snprintf(number, sizeof number, format, precision, double(value));
            if (std::strtof(number, nullptr) == value) return std::string(number);
        }
        return std::string(number);
    };
    const std::string fixed = shortest("%.*f", 60);
    const std::string exponent = shortest("%.*e", 9);
    return exponent.size() < fixed.size() ? exponent : fixed;
}

struct ActionSyntax {
    const char* word;
    PlanAction::Kind kind;
    int cities;  // how many city numbers follow the word
    bool time, type;
    const char* usage;
};

constexpr ActionSyntax kActions[] = {
    {.word = "time", .kind = PlanAction::TIME, .cities = 0, .time = true, .type = false, .usage = "time T"},
    {.word = "create", .kind = PlanAction::CREATE, .cities = 2, .time = false, .type = true, .usage = "create P Q TYPE"},
    {.word = "close", .kind = PlanAction::CLOSE, .cities = 2, .time = false, .type = false, .usage = "close P Q\" or \"close #N"},
    {.word = "remove", .kind = PlanAction::REMOVE, .cities = 2, .time = false, .type = false, .usage = "remove P Q\" or \"remove #N"},
    {.word = "open", .kind = PlanAction::OPEN, .cities = 2, .time = false, .type = false, .usage = "open P Q\" or \"open #N"},
    {.word = "undo", .kind = PlanAction::UNDO, .cities = 0, .time = false, .type = false, .usage = "undo"},
    {.word = "redo", .kind = PlanAction::REDO, .cities = 0, .time = false, .type = false, .usage = "redo"},
    {.word = "begin", .kind = PlanAction::BEGIN, .cities = 0, .time = false, .type = false, .usage = "begin"},
    {.word = "end", .kind = PlanAction::END, .cities = 0, .time = false, .type = false, .usage = "end"},
};

const ActionSyntax& syntaxOf(PlanAction::Kind kind) {
    for (const auto& s : kActions)
        if (s.kind == kind) return s;
    return kActions[0];
}

// Empty when the line parses; otherwise the reason.
std::string parseLine(const std::vector<std::string>& w, int cityCount, PlanAction& action) {
    const ActionSyntax* syntax = nullptr;
    for (const auto& s : kActions)
        if (w[0] == s.word) syntax = &s;
    if (!syntax) return "unknown action \"" + w[0] + "\"";
    // A route acted on may be named by its number instead of its cities.
    const bool byNumber = syntax->cities == 2 && !syntax->type && w.size() == 2 && w[1][0] == '#';
    const std::size_t expected =
        byNumber ? 2 : 1 + syntax->cities + (syntax->time ? 1 : 0) + (syntax->type ? 1 : 0);
    if (w.size() != expected) return std::string("expected \"") + syntax->usage + "\"";
    action.kind = syntax->kind;
    std::size_t next = 1;
    if (syntax->time && !parseWhole(w[next++], action.time)) return "\"" + w[1] + "\" is not a number";
    if (byNumber) {
        const std::string& word = w[1];
        if (!parseWhole(word.substr(1), action.route) || action.route < 1) return "\"" + word + "\" is not a route number";
    } else if (syntax->cities == 2) {
        for (int* city : {&action.from, &action.toward}) {
            const std::string& word = w[next++];
            if (!parseWhole(word, *city)) return "\"" + word + "\" is not a city number";
            if (*city < 1 || *city > cityCount)
                return "no city " + word + " in this chapter (it has " + std::to_string(cityCount) + ")";
        }
    }
    if (syntax->type) {
        const std::string& word = w[next++];
        int type = 0;
        if (!parseWhole(word, type)) return "\"" + word + "\" is not a route type";
        if (!routeTypeOf(type, action.arrowType)) return "route type " + word + " is not 1, 2 or 3";
        // The player cannot release a drag on the city it began at.
        if (action.from == action.toward) return "a route needs two different cities";
    }
    return {};
}

}  // namespace

std::optional<Plan> parsePlan(const std::string& text, const std::string& path, int cityCount, std::string& error) {
    Plan plan;
    plan.path = path;
    std::istringstream in(text);
    int lineNumber = 0;
    bool first = true;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        const std::vector<std::string> w = words(line);
        if (w.empty() || w[0][0] == '#') continue;
        std::string why;
        if (w[0] == "version") {
            // Only as the first line, and only a version this reader knows.
            int version = 0;
            if (!first) why = "\"version\" must be the plan's first line";
            else if (w.size() != 2 || !parseWhole(w[1], version) || version < 1 || version > kPlanFormatVersion)
                why = "expected \"version N\" with N from 1 to " + std::to_string(kPlanFormatVersion);
            first = false;
            if (why.empty()) {
                plan.version = version;
                continue;
            }
            error = path + ":" + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        }
        first = false;
        PlanAction action;
        action.line = lineNumber;
        why = parseLine(w, cityCount, action);
        if (why.empty() && (action.kind == PlanAction::BEGIN || action.kind == PlanAction::END) && plan.version < 2)
            why = "\"" + w[0] + "\" needs \"version 2\" as the plan's first line";
        if (why.empty() && plan.actions.size() == kMostPlanActions)
            why = "more than " + std::to_string(kMostPlanActions) + " actions";
        if (!why.empty()) {
            error = path + ":" + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        }
        plan.actions.push_back(action);
    }
    return plan;
}

std::string formatPlan(const Plan& plan) {
    std::string text = plan.version > 1 ? "version " + std::to_string(plan.version) + "\n" : "";
    for (const auto& action : plan.actions) {
        const ActionSyntax& syntax = syntaxOf(action.kind);
        text += syntax.word;
        if (syntax.time) {
            text += ' ' + shortestDecimal(action.time);
        }
        if (syntax.cities == 2 && action.route > 0 && !syntax.type) text += " #" + std::to_string(action.route);
        else if (syntax.cities == 2) text += ' ' + std::to_string(action.from) + ' ' + std::to_string(action.toward);
        if (syntax.type) text += ' ' + std::to_string(static_cast<int>(action.arrowType));
        text += '\n';
    }
    return text;
}

namespace {

// The log's edits as plan actions; with `history`, grouped by step and followed by what redo could
// put back, else the edits alone, from a cursor at the present.
Plan planOfSteps(const Simulation& sim, bool history) {
    Plan plan;
    const tLevelRef& level = sim.level();
    if (!level) return plan;
    auto cityNumber = [&](const tCityRef& city) {
        for (std::size_t i = 0; i < level->cities.size(); ++i)
            if (level->cities[i] == city) return static_cast<int>(i) + 1;
        return 0;
    };
    std::unordered_map<const tArrow*, int> numbers;  // each route made, by its number from 1
    auto numberOf = [&](const tArrowRef& route) {
        const auto found = numbers.find(route.get());
        return found == numbers.end() ? 0 : found->second;
    };
    bool timeWritten = !history;  // the edits alone start where a chapter starts, at the present
    float cursor = 0.0f;
    auto moveTo = [&](float time) {
        if (timeWritten && time == cursor) return;
        plan.actions.push_back(PlanAction{.kind = PlanAction::TIME, .time = time});
        timeWritten = true;
        cursor = time;
    };
    // One edit: a create (after the closes of the routes it replaced, which the create line makes
    // again), or a single close, remove or reopen.
    auto writeEdit = [&](const tGameEvent& last) {
        const tArrowRef& route = last.arrow;
        // Named by number; by its cities only should the route not be one the history made.
        PlanAction action{.from = cityNumber(route->from), .toward = cityNumber(route->toward)};
        switch (last.eventType) {
        case tEventType::CREATE:
            moveTo(last.time);
            numbers.emplace(route.get(), static_cast<int>(numbers.size()) + 1);
            action.kind = PlanAction::CREATE;
            action.arrowType = route->arrowType;
            break;
        case tEventType::CLOSE:
            moveTo(last.time);
            action.kind = PlanAction::CLOSE;
            action.route = numberOf(route);
            break;
        case tEventType::REMOVE:
            action.kind = PlanAction::REMOVE;
            action.route = numberOf(route);
            break;
        default:
            action.kind = PlanAction::OPEN;
            action.route = numberOf(route);
            break;
        }
        plan.actions.push_back(action);
    };
    // The edits of a step: each event its own, but the closes a create made of the routes it
    // replaced (just before it, at its time, on its pair) go with the create.
    // Each edit with where its events begin in the step (before it, the closes a create made).
    auto editsOf = [](std::span<const tGameEventRef> step) {
        std::vector<std::pair<std::size_t, const tGameEvent*>> edits;
        // (closed from its time, or, opened at that very time, taken away).
        auto replacedBy = [](const tGameEvent& e, const tGameEvent& create) {
            if (e.arrow->overLap(*create.arrow) == 0) return false;
            if (e.eventType == tEventType::CLOSE) return e.time == create.time;
            return e.eventType == tEventType::REMOVE && e.arrow->overLap(*create.arrow) == 1 &&
                   e.arrow->startTime == create.time;
        };
        for (std::size_t k = 0; k < step.size(); ++k) {
            std::size_t j = k;
            while (j < step.size() &&
                   (step[j]->eventType == tEventType::CLOSE || step[j]->eventType == tEventType::REMOVE))
                ++j;
            const bool replaced = j > k && j < step.size() && step[j]->eventType == tEventType::CREATE &&
                                  std::all_of(step.begin() + std::ptrdiff_t(k), step.begin() + std::ptrdiff_t(j),
                                              [&](const tGameEventRef& e) { return replacedBy(*e, *step[j]); });
            const std::size_t first = k;
            if (replaced) k = j;
            edits.push_back({first, step[k].get()});
        }
        return edits;
    };
    // The edits alone leave out every route the log removed: nothing of it acts. A create left out
    // that replaced routes still kept has their closes written as edits of their own.
    std::unordered_map<const tArrow*, bool> removed;
    if (!history)
        for (const auto& e : sim.events())
            if (e->eventType == tEventType::REMOVE) removed[e->arrow.get()] = true;
    auto kept = [&](const tGameEvent& e) { return !removed.count(e.arrow.get()); };
    auto write = [&](std::span<const tGameEventRef> step) {
        if (step.empty()) return;
        const auto edits = editsOf(step);
        const bool group = history && edits.size() > 1;
        if (group) {
            plan.version = 2;
            plan.actions.push_back(PlanAction{.kind = PlanAction::BEGIN});
        }
        for (const auto& [first, edit] : edits) {
            if (kept(*edit)) {
                writeEdit(*edit);
                continue;
            }
            for (std::size_t k = first; step[k].get() != edit; ++k)
                if (kept(*step[k]) && step[k]->eventType == tEventType::CLOSE) writeEdit(*step[k]);
        }
        if (group) plan.actions.push_back(PlanAction{.kind = PlanAction::END});
    };
    for (std::size_t k = 0; k < sim.undoDepth(); ++k) write(sim.step(k));
    if (!history) return plan;
    const auto& undone = sim.undoneSteps();
    for (auto it = undone.rbegin(); it != undone.rend(); ++it) write(*it);
    for (std::size_t k = 0; k < undone.size(); ++k) plan.actions.push_back(PlanAction{.kind = PlanAction::UNDO});
    return plan;
}

}  // namespace

Plan planOfHistory(const Simulation& sim) { return planOfSteps(sim, true); }

Plan planOfLog(const Simulation& sim) { return planOfSteps(sim, false); }

std::string applyPlanAction(tWorkbench& bench, const PlanAction& action) {
    const tEditResult result = bench.apply(action);
    const bool harmless = result.refusal == tRefusal::NOTHING_TO_UNDO || result.refusal == tRefusal::NOTHING_TO_REDO;
    return result.done() || harmless ? std::string() : result.why;
}

std::string finishPlan(tWorkbench& bench) {
    const bool open = bench.sim().grouped();
    bench.closeGroup();
    return open ? "\"begin\" is never ended" : "";
}

bool applyPlan(tWorkbench& bench, const Plan& plan, std::string& error) {
    // No action needs the slices, only the routes: they are worked out once, at the end.
    bench.holdSlices(true);
    std::string why;
    int line = 0;
    for (const auto& action : plan.actions) {
        why = applyPlanAction(bench, action);
        if (!why.empty()) {
            line = action.line;
            break;
        }
    }
    if (const std::string unfinished = finishPlan(bench); why.empty() && !unfinished.empty()) {
        why = unfinished;
        line = plan.actions.empty() ? 0 : plan.actions.back().line;
    }
    bench.holdSlices(false);
    if (why.empty()) return true;
    error = plan.path + ":" + std::to_string(line) + ": " + why;
    return false;
}

bool applyPlan(Simulation& sim, const Plan& plan, std::string& error) {
    tWorkbench bench(sim);
    return applyPlan(bench, plan, error);
}
