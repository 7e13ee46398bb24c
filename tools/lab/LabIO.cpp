// The lab's command-line output: chapter loading with its report, and JSON.
#include "tools/lab/LabIO.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <iostream>
#include "model/Printable.h"
#include "model/tLevelLoader.h"
#include "tools/lab/Lab.h"

namespace {

// Turns a played simulation into JSON and sends the lab's messages out with their control
// characters escaped. labPrintf formats its text and hands it to labPrint, which reportBound and
// other commands rely on too. writeHistoryJson goes past that path straight to its stream, so
// jsonString does the escaping there. It gathers the whole object in one string through
// appendPairs, appendRoutes and jsonFloat before writing it.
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

// Cities are numbered from 1 in the level's order, which leaves 0 to mean that the level has no
// such city.
int cityNumber(const Simulation& sim, const tCityRef& city) {
    const auto& cities = sim.level()->cities;
    for (std::size_t i = 0; i < cities.size(); ++i)
        if (cities[i] == city) return static_cast<int>(i) + 1;
    return 0;
}

// Appends one object per route, with both cities as cityNumber gives them and the end time asked
// of the simulation. An empty list closes on the same line as `[]`.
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

// Written by its length and never used as a format, so a percent sign in a name or path prints as
// itself.
void labPrint(std::FILE* out, const std::string& text) {
    const std::string shown = printableLines(text);
    std::fwrite(shown.data(), 1, shown.size(), out);
}

void labPrintf(std::FILE* out, const char* format, ...) {
    std::va_list args, again;
    va_start(args, format);
    // The measuring pass below uses up `args`, so the second pass needs a copy of its own.
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    // A formatting error gives a negative length, which becomes an empty text instead of a huge
    // size.
    std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    // The extra byte in the size is for the terminator, which lands on the string's own closing
    // null.
    if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    labPrint(out, text);
}

int reportBound(tLabStop stop, const LabBounds& bounds, const std::string& what, const std::string& howFar) {
    const std::string done = howFar.empty() ? std::string() : "; " + howFar;
    switch (stop) {
    case tLabStop::memory:
        labPrintf(stderr, "%s: stopped at the memory bound of %zu MiB (--memory-mb)%s\n", what.c_str(),
                     bounds.memoryMiB, done.c_str());
        return kLabMemoryBound;
    // Any stop other than memory leaves the switch and is reported as the time bound, a cancelled
    // run included. Callers test for `none` before they come here.
    case tLabStop::deadline:
    case tLabStop::cancelled:
    case tLabStop::none: break;
    }
    labPrintf(stderr, "%s: stopped at the time bound of %g s (--seconds)%s\n", what.c_str(), bounds.seconds,
                 done.c_str());
    return kLabTimeBound;
}

tLevelRef loadChapterQuietly(const std::string& path, std::string& error) {
    const tLevelLoad load = loadLabChapter(path);
    if (load.failed()) {
        // `error` is written on failure alone; after a success it keeps whatever the caller had in
        // it.
        error = load.error;
        return nullptr;
    }
    // Repairs are worth knowing, but standard output is for results.
    writeLoadReport(stderr, load);
    return load.level;
}

std::string jsonFloat(float v) {
    // JSON has no way to write infinity or NaN.
    if (!std::isfinite(v)) return "null";
    char text[32];
    // Nine significant digits are enough to tell any two floats apart: 0.1f is written as
    // 0.100000001.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    return text;
}

std::string jsonString(const std::string& utf8) {
    std::string out = "\"";
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t code = 0;
        const std::size_t length = utf8CharacterAt(utf8, i, code);
        // A byte of no character stands for the replacement character, as a decoder would read it.
        if (length == 0) {
            out += "\\ufffd";
            // Skips a single byte, so reading picks up again at the next possible character start.
            ++i;
            continue;
        }
        switch (code) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            // Control characters, DEL and C1 among them, as escapes: JSON read from a terminal stays inert.
            if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(code));
                out += escaped;
            } else {
                // Copies the character's original bytes, so names in Chinese stay as UTF-8 and are
                // not turned into escapes.
                out.append(utf8, i, length);
            }
        }
        i += length;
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
    // The win is written as the number 1 or 0, not as a JSON true or false.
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
