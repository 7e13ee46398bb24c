// `veldrane-lab solve`: searches for a plan that meets every target of a chapter and prints it.
#include <charconv>
#include <cstdio>
#include <string>
#include "tools/lab/Lab.h"
#include "tools/lab/LabIO.h"
#include "lab/PlanSearch.h"

namespace {

const char* const kUsage = "usage: veldrane-lab solve CHAPTER.lua [--budget SECONDS] [--max-routes N] [--seed N]\n";

// Refuses a word with anything left over after the number, such as "5s", and an empty one. The
// value may have been changed even when the result is false, so callers must give up on false.
template <class Number>
bool readNumber(const char* word, Number& value) {
    const char* end = word + std::char_traits<char>::length(word);
    auto [ptr, ec] = std::from_chars(word, end, value);
    return ec == std::errc() && ptr == end;
}

}  // namespace

int labSolve(int argc, char** argv, const LabBounds& bounds) {
    std::string chapter;
    SearchOptions options;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        bool ok = true;
        // The value is parsed first and compared second. Zero is allowed, and "nan" is refused
        // because its comparison with 0 is false.
        if (arg == "--budget" && hasValue) ok = readNumber(argv[++i], options.budgetSeconds) && options.budgetSeconds >= 0;
        else if (arg == "--max-routes" && hasValue) ok = readNumber(argv[++i], options.maxRoutes) && options.maxRoutes >= 0;
        else if (arg == "--seed" && hasValue) ok = readNumber(argv[++i], options.seed);
        else if (chapter.empty() && arg.rfind("--", 0) != 0) chapter = arg;
        else ok = false;
        if (!ok) {
            std::fputs(kUsage, stderr);
            return kLabFailure;
        }
    }
    // Covers both no arguments and a line holding nothing but valid options, which the loop lets
    // through.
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

    const SearchResult result = searchPlan(level, options, bounds.control());
    // Tested before found, so that a search cut off by the command's bounds is not reported as one
    // that used up its own budget. The count says how much was tried.
    if (result.stoppedBy != tLabStop::none)
        return reportBound(result.stoppedBy, bounds, chapter,
                           "no winning plan among the " + std::to_string(result.evaluations) + " plans tried");
    // Exit code 1 means that this search came up empty within its limits. It is no proof that the
    // chapter cannot be won.
    if (!result.found) {
        labPrintf(stderr, "%s: no winning plan with at most %d routes found within %g s (%ld plans tried)\n",
                     chapter.c_str(), options.maxRoutes, options.budgetSeconds, result.evaluations);
        return 1;
    }
    // The routes are turned into text once, and that same text is both played back and printed. A
    // plan that wins as routes but not as written ends in a failure, with nothing on standard
    // output.
    const std::string text = planText(result.routes);
    if (!planTextWins(level, text, error)) {
        labPrintf(stderr, "veldrane-lab: the plan found does not win when played back%s%s\n",
                     error.empty() ? "" : ": ", error.c_str());
        return kLabFailure;
    }
    // The seed is printed with the result so that the search can be started from it again.
    labPrintf(stdout, "# %s: %zu routes, found in %.2f s after %ld plans (seed %u)\n%s", chapter.c_str(),
                result.routes.size(), result.seconds, result.evaluations, options.seed, text.c_str());
    return 0;
}
