// `veldrane-lab par`: the fewest routes the lab can win a chapter with, and how far it proves that
// no fewer will do, printed.
#include <charconv>
#include <cstdio>
#include <algorithm>
#include <string>
#include <thread>
#include "lab/Par.h"
#include "tools/lab/Lab.h"
#include "tools/lab/LabIO.h"
#include "stream/Streams.h"

namespace {

const char* const kUsage =
    "usage: veldrane-lab par CHAPTER.lua [--plan PLAN] [--budget SECONDS] [--proof-budget SECONDS] [--threads N]\n";

// Accepts a word just when from_chars consumes all of it: "12" passes, while "12x", "+12", " 12"
// and an empty word are refused. Callers must go by the result alone, because for "12x" the 12 is
// already stored in value when false is returned.
template <class Number>
bool readNumber(const char* word, Number& value) {
    const char* end = word + std::char_traits<char>::length(word);
    auto [ptr, ec] = std::from_chars(word, end, value);
    return ec == std::errc() && ptr == end;
}

std::string routesWord(size_t n) { return std::to_string(n) + (n == 1 ? " route" : " routes"); }

}  // namespace

int labPar(int argc, char** argv, const LabBounds& bounds) {
    std::string chapter, knownPath;
    ParOptions options;
    // hardware_concurrency may return 0 when the count is unknown, and max turns that into one
    // thread. This is the default that --threads replaces.
    options.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        bool ok = true;
        // readNumber has to run first, since the range test reads what it stored. The test >= 0
        // also refuses "nan", which from_chars accepts for a floating-point value but which
        // compares false with everything. An option standing last has no value, so it matches none
        // of the option branches, fails the "--" test for a chapter name and ends in the usage
        // text.
        if (arg == "--budget" && hasValue) ok = readNumber(argv[++i], options.searchBudget) && options.searchBudget >= 0;
        else if (arg == "--proof-budget" && hasValue) ok = readNumber(argv[++i], options.proofBudget) && options.proofBudget >= 0;
        else if (arg == "--threads" && hasValue) ok = readNumber(argv[++i], options.threads) && options.threads >= 1 && options.threads <= 1024;
        else if (arg == "--plan" && hasValue) knownPath = argv[++i];
        else if (chapter.empty() && arg.rfind("--", 0) != 0) chapter = arg;
        else ok = false;
        // i has already moved past an option's value here, so i == argc - 1 means the last word
        // was consumed. A command line of options alone is therefore refused inside the loop.
        if (!ok || (i == argc - 1 && chapter.empty())) {
            std::fputs(kUsage, stderr);
            return kLabFailure;
        }
    }
    // Reached with an empty chapter just when there were no arguments at all, as the loop body
    // never ran.
    if (chapter.empty()) {
        std::fputs(kUsage, stderr);
        return kLabFailure;
    }
    std::string error;
    const tLevelRef level = loadChapterQuietly(chapter, error);
    if (!level) {
        labPrintf(stderr, "veldrane-lab: %s\n", error.c_str());
        return kLabFailure;
    }
    std::string knownText;
    if (!knownPath.empty()) {
        // The plan is read against the chapter's own city count, which is why the chapter must be
        // loaded first.
        options.known = readPlanFile(knownPath, static_cast<int>(level->cities.size()), error);
        if (!options.known) {
            labPrintf(stderr, "veldrane-lab: the plan %s %s\n", knownPath.c_str(), error.c_str());
            return kLabFailure;
        }
        // The file is read again for its raw text, so that if this plan turns out to be the par it
        // is printed as its writer laid it out, not rebuilt from routes.
        knownText = readStream(knownPath).value_or("");
    }
    const ParResult par = findPar(level, options, bounds.control());
    // A stop is handled before any other field is looked at: the run was cut off, so all that is
    // reported is the lower bound reached and the proof lines gathered so far.
    if (par.stoppedBy != tLabStop::none) {
        std::string howFar = "proved: at least " + routesWord(par.lowerBound);
        for (const auto& line : par.proofLines) howFar += "; " + line;
        return reportBound(par.stoppedBy, bounds, chapter, howFar);
    }
    if (!par.error.empty()) {
        labPrintf(stderr, "veldrane-lab: %s\n", par.error.c_str());
        return kLabFailure;
    }
    // The last proof line serves as the message, so findPar must leave at least one line whenever
    // it sets impossible. The exit code is 1, as when no plan is found; kLabFailure is for a
    // command that could not do its work.
    if (par.impossible) {
        labPrintf(stderr, "%s: %s\n", chapter.c_str(), par.proofLines.back().c_str());
        return 1;
    }
    if (!par.found) {
        // The route limit shown is the default of SearchOptions, not a field of this command's
        // options.
        labPrintf(stderr, "%s: no winning plan found (at most %d routes, %g s of search each); at least %s needed\n",
                     chapter.c_str(), SearchOptions{}.maxRoutes, options.searchBudget, routesWord(par.lowerBound).c_str());
        return 1;
    }
    // The order of the tests matters. Text that findPar supplies as found comes first, then text
    // built from the routes of a plan that was not known beforehand. A known plan keeps its own
    // wording: the chapter's hints from par.knownText, otherwise the file given with --plan.
    const std::string text = !par.foundText.empty() ? par.foundText
                             : !par.fromKnown       ? planText(par.routes)
                             : par.fromHints        ? par.knownText
                                                    : knownText;
    // The very text about to be printed is parsed and played again, so a mistake in writing out
    // the routes cannot reach standard output as a par. When parsing fails, the short-circuit
    // keeps the empty plan from being dereferenced.
    const auto plan = parsePlan(text, "(par plan)", static_cast<int>(level->cities.size()), error);
    if (!plan || !planWins(level, *plan, error)) {
        labPrintf(stderr, "veldrane-lab: the par plan does not win when played back%s%s\n",
                     error.empty() ? "" : ": ", error.c_str());
        return kLabFailure;
    }
    labPrintf(stdout, "# %s: par %s%s; %s\n", chapter.c_str(), routesWord(par.count).c_str(),
              !par.fromKnown ? "" : par.fromHints ? " (the chapter's hint routes)" : " (the plan given)",
              par.proved() ? "proved: no plan of fewer routes wins"
                           : ("proved only: at least " + routesWord(par.lowerBound)).c_str());
    for (const auto& line : par.proofLines) labPrintf(stdout, "# proof: %s\n", line.c_str());
    // The closing newline is added when the text lacks one, as with a --plan file whose last line
    // is unfinished.
    labPrintf(stdout, "# %.2f s for the proof, %.2f s in all (wall clock, %d threads), %ld plans searched\n%s%s",
              par.proofSeconds, par.seconds, options.threads, par.searched, text.c_str(),
              !text.empty() && text.back() != '\n' ? "\n" : "");
    return 0;
}
