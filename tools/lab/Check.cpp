// `veldrane-lab check`: lints a chapter script for what the game would show wrongly or not at all.
#include <cstdio>
#include <string>
#include "lab/ChapterCheck.h"
#include "lab/LabChapter.h"
#include "tools/lab/BdfFont.h"
#include "tools/lab/Lab.h"
#include "tools/lab/LabIO.h"
#include "ui/Layout.h"

// Reads the arguments, makes sure the chapter and the font can be read, then leaves the linting to
// checkChapter and prints what it returns. Problems go to standard output, each after the
// chapter's path, while repairs, the closing OK line and failures go to standard error. The status
// is 0 with no problems, 1 with some, kLabFailure when the check could not run, and reportBound's
// when a bound stopped it.
int labCheck(int argc, char** argv, const LabBounds& bounds) {
    const char* const usage = "usage: veldrane-lab check CHAPTER.lua [--font LOCATION] [--lang zh|en] [--margin]\n";
    std::string chapter, fontLocation = layout::kFontLocation;
    ChapterCheckOptions options;
    // Chinese and every language with a catalogue for the chapter, unless one is named (then a
    // missing catalogue is a problem).
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--font" && i + 1 < argc) {
            fontLocation = argv[++i];
        } else if (arg == "--lang" && i + 1 < argc && parseLanguage(argv[i + 1]) && std::string(argv[i + 1]).size() == 2) {
            // The value is tested before `++i` takes it, so a missing or unknown language, or a
            // spelling not two characters long, falls through to the usage message.
            options.languages = {*parseLanguage(argv[++i])};
        } else if (arg == "--margin") {
            options.margin = true;
        } else if (chapter.empty() && arg.rfind("--", 0) != 0) {
            // A second path also ends in the usage message, since `chapter` is filled by then.
            chapter = arg;
        } else {
            std::fputs(usage, stderr);
            return kLabFailure;
        }
    }
    if (chapter.empty()) {
        std::fputs(usage, stderr);
        return kLabFailure;
    }
    if (!canReadChapter(chapter)) {
        labPrintf(stderr, "veldrane-lab: cannot read chapter %s\n", chapter.c_str());
        return kLabFailure;
    }
    const std::optional<tFont> font = loadBdf(fontLocation);
    if (!font) {
        labPrintf(stderr, "veldrane-lab: cannot read the font at %s (run from the repository root)\n",
                     fontLocation.c_str());
        return kLabFailure;
    }
    const ChapterCheck check = checkChapter(chapter, *font, options, bounds.control());
    for (const std::string& line : check.repairs) labPrintf(stderr, "%s\n", line.c_str());
    for (const auto& problem : check.problems) labPrintf(stdout, "%s: %s\n", chapter.c_str(), problem.c_str());
    // Tested before the OK line, because an empty problem list from a check cut short proves
    // nothing.
    if (check.stoppedBy != tLabStop::none) {
        std::fflush(stdout);
        return reportBound(check.stoppedBy, bounds, chapter, "the problems above were found before it; the check is not complete");
    }
    if (check.problems.empty())
        labPrintf(stderr, "%s: OK%s%s\n", chapter.c_str(), check.summary.empty() ? "" : "; ", check.summary.c_str());
    return check.problems.empty() ? 0 : 1;
}
