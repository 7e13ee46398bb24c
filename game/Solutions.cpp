// The kept solutions: their key, their file, reading it back.
#include "game/Solutions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

// Keeps a chapter's winning plans as lines of seven words and decides when two plans are the same
// one. solutionKey boils a simulation down to a hash, keepSolution uses that key to turn away
// duplicates, and solutionsText and readSolutions write and read the lines. The two must agree on
// word order and limits, since a line that fails a check is dropped on reading. A plan known only
// from the older won file has an empty code and stays out of the text.
constexpr const char* kLineWord = "solution";

// At most four digits and nothing else, so std::stoi can neither throw nor overflow; signs are
// refused as well.
bool plainCount(const std::string& word, int most, int& value) {
    if (word.empty() || word.size() > 4 || word.find_first_not_of("0123456789") != std::string::npos) return false;
    value = std::stoi(word);
    return value <= most;
}

}  // namespace

std::string solutionsFileName(int chapter) {
    char name[32];
    std::snprintf(name, sizeof name, "chapter%02d.solutions", chapter);
    return name;
}

std::string solutionKey(const Simulation& sim) {
    const tLevelRef& level = sim.level();
    std::vector<std::string> spans;
    const long last = long(kSliceCount) - 1;
    for (const RouteReplay::Span& span : sim.openSpans()) {
        if (!span.route) continue;
        // Times are rounded to whole steps, so tiny differences in drawing vanish. Were `last`
        // 100, a span from 0.252 to 0.254 would run from 25 to 25 and be dropped below.
        const long from = std::lround(double(span.from) * double(last)), to = std::lround(double(span.to) * double(last));
        if (to <= from) continue;  // over no step: it does nothing
        // Gives texts such as "3>7/1@10-45": from, toward, arrow type, first and last step.
        // Without a level both numbers are 0.
        spans.push_back(std::to_string(level ? level->numberOf(span.route->from) : 0) + ">" +
                        std::to_string(level ? level->numberOf(span.route->toward) : 0) + "/" +
                        std::to_string(int(span.route->arrowType)) + "@" + std::to_string(from) + "-" + std::to_string(to));
    }
    // Sorted so that the order in which the routes were drawn does not change the key.
    std::sort(spans.begin(), spans.end());
    uint64_t hash = 14695981039346656037ull;
    // A 64-bit FNV-1a hash, with the ";" marking where each span ends. Keys are stored in files,
    // so any change to the span text or the hash makes kept solutions look new when won again.
    for (const std::string& s : spans)
        for (unsigned char c : s + ";") {
            hash ^= c;
            hash *= 1099511628211ull;
        }
    // Sixteen digits and the closing null; the zero padding matters because readSolutions refuses
    // a key of any other length.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::vector<tSolution> readSolutions(const tPlayerFolders& folders, int chapter, int wonRoutes, int wonPar) {
    std::vector<tSolution> out;
    const std::optional<tUserFile> file = readUserFile(folders, solutionsFileName(chapter));
    if (file && file->usable()) {
        std::istringstream in(file->text);
        for (std::string line; std::getline(in, line) && out.size() < kMostSolutions;) {
            std::istringstream words(line);
            std::string word, routes, par, hints, rest;
            tSolution s;
            if (!(words >> word >> s.won >> routes >> par >> hints >> s.key >> s.code) || (words >> rest) || word != kLineWord)
                continue;
            if (!plainCount(routes, 999, s.routes) || !plainCount(par, 999, s.par) || !plainCount(hints, 99, s.hints) ||
                s.key.size() != 16 || s.code.size() > 1000 || s.won.size() > 32)
                continue;
            out.push_back(std::move(s));
        }
        // A file with no valid line counts as no file, and the won plan below stands in.
        if (!out.empty()) return out;
    }
    // The empty key equals no key from solutionKey, so winning this same plan again adds it as a
    // full solution.
    if (wonRoutes > 0) out.push_back({.won = "-", .routes = wonRoutes, .par = wonPar, .hints = 0, .key = {}, .code = {}});
    return out;
}

// Changes only the list in memory. A known key leaves the earlier entry with its date and hint
// count; at the limit the front one, the oldest, is dropped.
bool keepSolution(std::vector<tSolution>& solutions, const tSolution& solution) {
    for (const tSolution& s : solutions)
        if (s.key == solution.key) return false;
    if (solutions.size() >= kMostSolutions) solutions.erase(solutions.begin());
    solutions.push_back(solution);
    return true;
}

std::string solutionsText(int chapter, const std::vector<tSolution>& solutions) {
    std::string text = "# VELDRANE solutions of chapter " + std::to_string(chapter) +
                       ": when won (UTC), routes, par, hint steps used, the plan's key and its code\n";
    for (const tSolution& s : solutions)
        if (!s.fromWonFile())
            text += std::string(kLineWord) + " " + s.won + " " + std::to_string(s.routes) + " " + std::to_string(s.par) + " " +
                    std::to_string(s.hints) + " " + s.key + " " + s.code + "\n";
    return text;
}
