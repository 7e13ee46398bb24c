// The lab's files and output: chapter loading, plan files, and JSON output.
#include "tools/lab/LabIO.h"

#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include "model/ChapterProcess.h"
#include "model/tLevelLoader.h"
#include "stream/Streams.h"

namespace {

// Plans are read whole, so their size is held to what the game itself would read.
constexpr std::size_t kPlanFileLimit = std::size_t{1} << 20;

void appendPairs(std::string& out, std::span<const tPopulation, kSliceCount> slices) {
    out += '[';
    for (int i = 0; i < kSliceCount; ++i) {
        if (i) out += ", ";
        out += '[';
        out += jsonFloat(slices[i].a);
        out += ", ";
        out += jsonFloat(slices[i].b);
        out += ']';
    }
    out += ']';
}

int cityNumber(const Simulation& sim, const tCityRef& city) {
    const auto& cities = sim.level()->cities;
    for (std::size_t i = 0; i < cities.size(); ++i)
        if (cities[i] == city) return static_cast<int>(i) + 1;
    return 0;
}

void appendRoutes(std::string& out, const Simulation& sim, const tList<const tArrow>& routes) {
    out += '[';
    for (std::size_t i = 0; i < routes.size(); ++i) {
        const tArrow& r = *routes[i];
        if (i) out += ',';
        out += "\n    {\"from\": " + std::to_string(cityNumber(sim, r.from)) +
               ", \"toward\": " + std::to_string(cityNumber(sim, r.toward)) +
               ", \"type\": " + std::to_string(static_cast<int>(r.arrowType)) + ", \"start\": " + jsonFloat(r.startTime) +
               ", \"end\": " + jsonFloat(sim.endTime(r)) + "}";
    }
    out += routes.empty() ? "]" : "\n  ]";
}

}  // namespace

// Only asks: opening a pipe would wait for a writer. What exists but is no regular file (a pipe, a
// device) is left to the loader, which refuses it by name.
bool canReadChapter(const std::string& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    return !ec && std::filesystem::exists(status) && !std::filesystem::is_directory(status) &&
           ::access(path.c_str(), R_OK) == 0;
}

tLevelRef loadChapterQuietly(const std::string& path, std::string& error) {
    // The loader answers for a missing file with an empty chapter, so it is caught before asking.
    if (!canReadChapter(path)) {
        error = "cannot read chapter " + path;
        return nullptr;
    }
    const tLevelLoad load = loadLevelInChild(path);
    if (load.failed()) {
        error = load.error;
        return nullptr;
    }
    // Repairs are worth knowing, but standard output is for results.
    writeLoadReport(stderr, load);
    return load.level;
}

std::optional<Plan> readPlan(const std::string& path, int cityCount, std::string& error) {
    const tLimitedRead file = readFileLimited(path, kPlanFileLimit);
    if (file.outcome != tLimitedRead::read) {
        error = "cannot read plan " + path + ": it " + file.problem();
        return std::nullopt;
    }
    return parsePlan(file.bytes, path, cityCount, error);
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
    if (!plan) return false;
    Simulation sim;
    sim.start(level);
    if (!applyPlan(sim, *plan, error)) return false;
    return sim.targetsMet();
}

std::string jsonFloat(float v) {
    if (!std::isfinite(v)) return "null";
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    return text;
}

std::string jsonString(const std::string& utf8) {
    std::string out = "\"";
    for (const char ch : utf8) {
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

void writeHistoryJson(std::ostream& out, const Simulation& sim) {
    std::string json = "{\n  \"cities\": [";
    const auto& cities = sim.level()->cities;
    for (std::size_t i = 0; i < cities.size(); ++i) {
        const tCityRef& c = cities[i];
        if (i) json += ',';
        json += "\n    {\"name\": " + jsonString(toUtf8(c->name)) + ", \"x\": " + jsonFloat(c->x) +
                ", \"y\": " + jsonFloat(c->y) + ", \"slices\": ";
        appendPairs(json, sim.cityHistory(i));
        json += '}';
    }
    json += cities.empty() ? "],\n" : "\n  ],\n";
    json += "  \"totals\": ";
    appendPairs(json, sim.totals());
    json += ",\n  \"time\": " + jsonFloat(sim.time()) + ",\n";
    json += "  \"win\": " + std::string(sim.targetsMet() ? "1" : "0") + ",\n";
    json += "  \"conditions\": [";
    const auto& conds = sim.level()->winConds;
    for (std::size_t i = 0; i < conds.size(); ++i) json += (i ? ", " : "") + jsonString(toUtf8(conds[i]->ToString(tCatalogue{})));
    json += "],\n  \"routes\": ";
    appendRoutes(json, sim, sim.allRoutes());
    json += ",\n  \"open\": ";
    appendRoutes(json, sim, sim.openRoutes());
    json += "\n}\n";
    out << json;
}
