// Plans for the lab: chapter loading, plan parsing and playing, and JSON output.
#include "tools/lab/Plan.h"

#include <unistd.h>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include "model/tLevelLoader.h"

namespace {

// Directories open like files on Linux; pipes such as /dev/stdin are welcome.
bool readable(const std::string& path) {
    std::error_code ec;
    // The error_code overload does not throw. A path that does not exist counts as not a directory
    // and is then refused by fopen.
    if (std::filesystem::is_directory(path, ec)) return false;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

// On a directory or a path that does not open, text keeps its old content, so look at the result
// before using it.
bool readWholeFile(const std::string& path, std::string& text) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    // For an empty file this insertion sets failbit on buffer, not on in, so the file still counts
    // as read and gives an empty text.
    buffer << in.rdbuf();
    text = buffer.str();
    return !in.bad();
}

// Extraction skips runs of whitespace, including the carriage return of a CRLF line. A blank line
// therefore gives an empty list, and no word in the list is empty; parsePlan relies on both when
// it looks at w[0][0].
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Reads the word as one number with nothing before or after it. from_chars ignores the locale and
// accepts neither leading blanks nor a plus sign.
template <class Number>
bool parseWhole(const std::string& word, Number& value) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // Without the ptr test "12x" would pass as 12, since from_chars stops at the first character
    // it cannot use.
    return ec == std::errc() && ptr == end;
}

// One row of the plan grammar. The flags fix both the number of words and their order after the
// action word: time, then cities, then type.
struct ActionSyntax {
    const char* word;
    PlanAction::Kind kind;
    int cities;  // how many city numbers follow the word
    bool time, type;
    const char* usage;
};

// parseLine takes its rules from this table, but a new kind also needs a case in applyAction.
constexpr ActionSyntax kActions[] = {
    {.word = "time", .kind = PlanAction::TIME, .cities = 0, .time = true, .type = false, .usage = "time T"},
    {.word = "create", .kind = PlanAction::CREATE, .cities = 2, .time = false, .type = true, .usage = "create P Q TYPE"},
    {.word = "close", .kind = PlanAction::CLOSE, .cities = 2, .time = false, .type = false, .usage = "close P Q"},
    {.word = "remove", .kind = PlanAction::REMOVE, .cities = 2, .time = false, .type = false, .usage = "remove P Q"},
    {.word = "open", .kind = PlanAction::OPEN, .cities = 2, .time = false, .type = false, .usage = "open P Q"},
    {.word = "undo", .kind = PlanAction::UNDO, .cities = 0, .time = false, .type = false, .usage = "undo"},
};

// Empty when the line parses; otherwise the reason.
std::string parseLine(const std::vector<std::string>& w, int cityCount, PlanAction& action) {
    // The caller has already dropped blank lines, so w[0] exists.
    const ActionSyntax* syntax = nullptr;
    for (const auto& s : kActions)
        if (w[0] == s.word) syntax = &s;
    if (!syntax) return "unknown action \"" + w[0] + "\"";
    // For "create 1 2 3" this is 1 + 2 + 0 + 1 = 4 words. The exact match keeps every w[next++]
    // below in range and turns away trailing words.
    const std::size_t expected = 1 + syntax->cities + (syntax->time ? 1 : 0) + (syntax->type ? 1 : 0);
    if (w.size() != expected) return std::string("expected \"") + syntax->usage + "\"";
    action.kind = syntax->kind;
    std::size_t next = 1;
    if (syntax->time && !parseWhole(w[next++], action.time)) return "\"" + w[1] + "\" is not a number";
    if (syntax->cities == 2) {
        // Pointers to the two fields let one loop read from and then toward with the same checks
        // and messages.
        for (int* city : {&action.from, &action.toward}) {
            const std::string& word = w[next++];
            if (!parseWhole(word, *city)) return "\"" + word + "\" is not a city number";
            // City numbers run from 1 to cityCount, both included, so applyAction can hand them to
            // level->city without another check.
            if (*city < 1 || *city > cityCount)
                return "no city " + word + " in this chapter (it has " + std::to_string(cityCount) + ")";
        }
    }
    if (syntax->type) {
        const std::string& word = w[next++];
        if (!parseWhole(word, action.arrowType)) return "\"" + word + "\" is not a route type";
        if (action.arrowType < 1 || action.arrowType > 3) return "route type " + word + " is not 1, 2 or 3";
        // The player cannot release a drag on the city it began at.
        if (action.from == action.toward) return "a route needs two different cities";
    }
    return {};
}

// Direction counts: a route from 1 toward 2 is not found when asked for 2 toward 1. The first
// match in currentArrows is taken, and null means there is none.
tArrowRef openRoute(const tGame& game, int from, int toward) {
    const tCityRef p = game.level->city(from);
    const tCityRef q = game.level->city(toward);
    for (const auto& r : game.currentArrows)
        if (r->from == p && r->toward == q) return r;
    return nullptr;
}

// Writes kSliceCount pairs for one city, or for the totals when city is null. A missing population
// becomes [null, null] rather than being left out, so a pair's index is still its slice.
void appendPairs(std::string& out, const tCityRef* city, const tGame& game) {
    out += '[';
    for (int i = 0; i < kSliceCount; ++i) {
        const tPopulationRef& p = city ? (*city)->populations[i] : game.totalPopulation[i];
        if (i) out += ", ";
        out += '[';
        out += p ? jsonFloat(p->a) : "null";
        out += ", ";
        out += p ? jsonFloat(p->b) : "null";
        out += ']';
    }
    out += ']';
}

// The inverse of the numbering used in plans: position in the level's list plus one. The first
// city gives 1, and 0 means the city is not in the list.
int cityNumber(const tGame& game, const tCityRef& city) {
    const auto& cities = game.level->cities;
    for (std::size_t i = 0; i < cities.size(); ++i)
        if (cities[i] == city) return static_cast<int>(i) + 1;
    return 0;
}

// Both ends are written as city numbers, so a route in the output can be matched to the lines of a
// plan.
void appendRoutes(std::string& out, const tGame& game, const tList<tArrow>& routes) {
    out += '[';
    for (std::size_t i = 0; i < routes.size(); ++i) {
        const tArrow& r = *routes[i];
        if (i) out += ',';
        out += "\n    {\"from\": " + std::to_string(cityNumber(game, r.from)) +
               ", \"toward\": " + std::to_string(cityNumber(game, r.toward)) +
               ", \"type\": " + std::to_string(r.arrowType) + ", \"start\": " + jsonFloat(r.startTime) +
               ", \"end\": " + jsonFloat(r.endTime) + "}";
    }
    // An empty list closes on the same line as "[]"; otherwise the bracket goes on a line of its
    // own below the last route.
    out += routes.empty() ? "]" : "\n  ]";
}

}  // namespace

// error is written only on the paths that return null, so callers must test the returned level,
// not the text.
tLevelRef loadChapterQuietly(const std::string& path, std::string& error) {
    // The loader answers for a missing file with an empty chapter, so it is caught before asking.
    if (!readable(path)) {
        error = "cannot read chapter " + path;
        return nullptr;
    }
    const tLevelLoad load = loadLevel(path);
    if (load.failed()) {
        error = load.error;
        return nullptr;
    }
    // Repairs are worth knowing, but standard output is for results.
    writeLoadReport(stderr, load);
    return load.level;
}

// Gives a whole plan or none: the first bad line ends the parse, and the actions read before it
// are dropped with the local plan.
std::optional<Plan> parsePlan(const std::string& text, const std::string& path, int cityCount, std::string& error) {
    Plan plan;
    plan.path = path;
    std::istringstream in(text);
    // Blank and comment lines are counted too, so the number in a message is the line's real place
    // in the text.
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        const std::vector<std::string> w = words(line);
        // The empty test must come first, as w[0] does not exist on a blank line. A comment has to
        // start the line: "undo # back" is three words where one is expected, and is refused.
        if (w.empty() || w[0][0] == '#') continue;
        PlanAction action;
        // Kept with the action because applyPlan can still fail on it long after the text is gone.
        action.line = lineNumber;
        const std::string why = parseLine(w, cityCount, action);
        if (!why.empty()) {
            error = path + ":" + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        }
        plan.actions.push_back(action);
    }
    return plan;
}

std::optional<Plan> readPlan(const std::string& path, int cityCount, std::string& error) {
    std::string text;
    if (!readWholeFile(path, text)) {
        error = "cannot read plan " + path;
        return std::nullopt;
    }
    return parsePlan(text, path, cityCount, error);
}

// City numbers must already be in range, as parsePlan leaves them. An action that cannot be done
// returns its reason before the game is edited.
std::string applyAction(tGame& game, const PlanAction& action) {
    auto recompute = [&] {
        game.updateSlices();
        game.updateView();
    };
    switch (action.kind) {
    case PlanAction::TIME:
        game.setTime(action.time);
        return {};
    case PlanAction::CREATE:
        game.createArrow(game.level->city(action.from), game.level->city(action.toward), action.arrowType);
        recompute();
        return {};
    case PlanAction::UNDO:
        game.undoEvent();
        return {};
    // These three work on an existing route, so they leave the switch for the shared lookup below.
    case PlanAction::CLOSE:
    case PlanAction::REMOVE:
    case PlanAction::OPEN:
        break;
    }
    const tArrowRef route = openRoute(game, action.from, action.toward);
    if (!route) {
        // Nine digits, the same form as jsonFloat, so the time in the message can be compared with
        // the time in the JSON.
        char when[32];
        std::snprintf(when, sizeof when, "%.9g", game.CurrentTime);
        return "no open route from city " + std::to_string(action.from) + " toward city " +
               std::to_string(action.toward) + " at time " + when;
    }
    if (action.kind == PlanAction::CLOSE) game.closeArrow(route);
    else if (action.kind == PlanAction::REMOVE) game.removeArrow(route);
    else game.openArrow(route);
    recompute();
    return {};
}

// There is no rollback: when an action fails, those before it stay applied, so the caller should
// drop the game. error is left alone on success.
bool applyPlan(tGame& game, const Plan& plan, std::string& error) {
    for (const auto& action : plan.actions) {
        const std::string why = applyAction(game, action);
        if (!why.empty()) {
            error = plan.path + ":" + std::to_string(action.line) + ": " + why;
            return false;
        }
    }
    return true;
}

std::string jsonFloat(float v) {
    // JSON has no spelling for infinity or NaN.
    if (!std::isfinite(v)) return "null";
    char text[32];
    // Nine significant digits are enough to tell any two 32-bit floats apart; 0.1f comes out as
    // 0.100000001.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    return text;
}

std::string jsonString(const std::string& utf8) {
    std::string out = "\"";
    for (const char ch : utf8) {
        // Where char is signed, the bytes of a multi-byte UTF-8 character are negative and would
        // fall under the 0x20 test below. As unsigned they are 0x80 or more and pass through
        // unchanged.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += ch;
            }
        }
    }
    return out + "\"";
}

// The text is built in full and written with one insertion at the end; the game is only read.
void writeHistoryJson(std::ostream& out, const tGame& game) {
    std::string json = "{\n  \"cities\": [";
    const auto& cities = game.level->cities;
    for (std::size_t i = 0; i < cities.size(); ++i) {
        const tCityRef& c = cities[i];
        if (i) json += ',';
        json += "\n    {\"name\": " + jsonString(toUtf8(c->name)) + ", \"x\": " + jsonFloat(c->x) +
                ", \"y\": " + jsonFloat(c->y) + ", \"slices\": ";
        // Passing the city's address selects its own slices; the null pointer used for the totals
        // selects totalPopulation.
        appendPairs(json, &c, game);
        json += '}';
    }
    json += cities.empty() ? "],\n" : "\n  ],\n";
    json += "  \"totals\": ";
    appendPairs(json, nullptr, game);
    json += ",\n  \"time\": " + jsonFloat(game.CurrentTime) + ",\n";
    json += "  \"win\": " + std::to_string(game.checkWinCond()) + ",\n";
    json += "  \"conditions\": [";
    const auto& conds = game.level->winConds;
    for (std::size_t i = 0; i < conds.size(); ++i) json += (i ? ", " : "") + jsonString(toUtf8(conds[i]->ToString()));
    json += "],\n  \"routes\": ";
    appendRoutes(json, game, game.allArrows);
    json += ",\n  \"open\": ";
    // Same writer as for "routes", so a route in both lists appears in both with the same fields.
    appendRoutes(json, game, game.currentArrows);
    json += "\n}\n";
    out << json;
}
