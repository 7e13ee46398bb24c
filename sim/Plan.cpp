// The PLAN text format: parsing, writing, and playing a plan on a simulation.
#include "sim/Plan.h"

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

tArrowRef openRoute(const Simulation& sim, int from, int toward) {
    const tCityRef p = sim.level()->city(from);
    const tCityRef q = sim.level()->city(toward);
    for (const auto& r : sim.openRoutes())
        if (r->from == p && r->toward == q) return r;
    return nullptr;
}

}  // namespace

std::optional<Plan> parsePlan(const std::string& text, const std::string& path, int cityCount, std::string& error) {
    Plan plan;
    plan.path = path;
    std::istringstream in(text);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        const std::vector<std::string> w = words(line);
        if (w.empty() || w[0][0] == '#') continue;
        PlanAction action;
        action.line = lineNumber;
        std::string why = parseLine(w, cityCount, action);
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
    std::string text;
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

Plan planOfHistory(const Simulation& sim) {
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
    bool timeWritten = false;
    float cursor = 0.0f;
    auto moveTo = [&](float time) {
        if (timeWritten && time == cursor) return;
        plan.actions.push_back(PlanAction{.kind = PlanAction::TIME, .time = time});
        timeWritten = true;
        cursor = time;
    };
    auto write = [&](std::span<const tGameEventRef> step) {
        if (step.empty()) return;
        // A step is one edit: a create (after the closes of the routes it replaced, which the
        // create line makes again), or a single close, remove or reopen.
        const tGameEvent& last = *step.back();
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
    for (std::size_t k = 0; k < sim.undoDepth(); ++k) write(sim.step(k));
    const auto& undone = sim.undoneSteps();
    for (auto it = undone.rbegin(); it != undone.rend(); ++it) write(*it);
    for (std::size_t k = 0; k < undone.size(); ++k) plan.actions.push_back(PlanAction{.kind = PlanAction::UNDO});
    return plan;
}

std::string applyAction(Simulation& sim, const PlanAction& action, PlanRoutes& made) {
    switch (action.kind) {
    case PlanAction::TIME:
        sim.setTime(action.time);
        return {};
    case PlanAction::CREATE:
        if (tArrowRef route = sim.createRoute(sim.level()->city(action.from), sim.level()->city(action.toward),
                                              action.arrowType))
            made.push_back(std::move(route));
        return {};
    case PlanAction::UNDO:
        sim.undo();
        return {};
    case PlanAction::REDO:
        sim.redo();
        return {};
    case PlanAction::CLOSE:
    case PlanAction::REMOVE:
    case PlanAction::OPEN:
        break;
    }
    char when[32];
    std::snprintf(when, sizeof when, "%.9g", sim.time());
    tArrowRef route;
    if (action.route > 0) {
        const std::string name = "route #" + std::to_string(action.route);
        if (static_cast<std::size_t>(action.route) > made.size())
            return "no " + name + ": the plan has made " + std::to_string(made.size()) + " routes so far";
        route = made[static_cast<std::size_t>(action.route) - 1];
        const auto& listed = sim.allRoutes();
        if (std::find(listed.begin(), listed.end(), route) == listed.end()) return name + " is not on the map";
    } else {
        route = openRoute(sim, action.from, action.toward);
        if (!route)
            return "no open route from city " + std::to_string(action.from) + " toward city " +
                   std::to_string(action.toward) + " at time " + when;
    }
    if (action.kind == PlanAction::CLOSE) sim.closeRoute(route);
    else if (action.kind == PlanAction::REMOVE) sim.removeRoute(route);
    else sim.reopenRoute(route);
    return {};
}

bool applyPlan(Simulation& sim, const Plan& plan, std::string& error) {
    PlanRoutes made;
    // No action needs the slices, only the routes: they are worked out once, at the end.
    sim.holdSlices(true);
    for (const auto& action : plan.actions) {
        const std::string why = applyAction(sim, action, made);
        if (!why.empty()) {
            sim.holdSlices(false);
            error = plan.path + ":" + std::to_string(action.line) + ": " + why;
            return false;
        }
    }
    sim.holdSlices(false);
    return true;
}
