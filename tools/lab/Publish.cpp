// `veldrane-lab publish`: a chapter checked with its author's winning plan and written with its par.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include "lab/Publish.h"
#include "stream/Streams.h"
#include "tools/lab/BdfFont.h"
#include "tools/lab/Lab.h"
#include "tools/lab/LabIO.h"
#include "ui/Layout.h"

namespace {

const char* const kUsage =
    "usage: veldrane-lab publish CHAPTER PLAN OUT [--budget SECONDS] [--proof-budget SECONDS] [--threads N] "
    "[--font LOCATION]\n";

// The whole word must be a number: "30s" is refused because parsing ends at the "s". A number too
// large for the type is refused through ec.
template <class Number>
bool readNumber(const char* word, Number& value) {
    const char* end = word + std::strlen(word);
    auto [ptr, ec] = std::from_chars(word, end, value);
    return ec == std::errc() && ptr == end;
}

}  // namespace

int labPublish(int argc, char** argv, const LabBounds& bounds) {
    std::vector<std::string> files;
    std::string fontLocation = layout::kFontLocation;
    PublishOptions options;
    options.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        // Guards each ++i below from running past argv. With "--font" as the last word this is
        // false, the word is not taken as a file because of its "--", and the usage text follows.
        const bool hasValue = i + 1 < argc;
        bool ok = true;
        if (arg == "--budget" && hasValue) ok = readNumber(argv[++i], options.searchBudget) && options.searchBudget >= 0;
        else if (arg == "--proof-budget" && hasValue) ok = readNumber(argv[++i], options.proofBudget) && options.proofBudget >= 0;
        else if (arg == "--threads" && hasValue) ok = readNumber(argv[++i], options.threads) && options.threads >= 1 && options.threads <= 1024;
        else if (arg == "--font" && hasValue) fontLocation = argv[++i];
        else if (files.size() < 3 && arg.rfind("--", 0) != 0) files.push_back(arg);
        else ok = false;
        if (!ok) {
            std::fputs(kUsage, stderr);
            return kLabFailure;
        }
    }
    // A fourth file is already refused in the loop, so this catches too few. The options may stand
    // between the files, but the files themselves count by position: chapter, plan, output.
    if (files.size() != 3) {
        std::fputs(kUsage, stderr);
        return kLabFailure;
    }
    // These refer to the vector's own elements, so nothing may be added to files from here on.
    const std::string &chapter = files[0], &planPath = files[1], &outPath = files[2];
    std::string error;
    const tLevelRef level = loadChapterQuietly(chapter, error);
    if (!level) {
        labPrintf(stderr, "veldrane-lab: %s\n", error.c_str());
        return kLabFailure;
    }
    const std::optional<Plan> plan = readPlanFile(planPath, static_cast<int>(level->cities.size()), error);
    if (!plan) {
        labPrintf(stderr, "veldrane-lab: the plan %s %s\n", planPath.c_str(), error.c_str());
        return kLabFailure;
    }
    // The font is loaded before the search and proof begin, so a wrong location is reported at
    // once and not after a long run.
    const std::optional<tFont> font = loadBdf(fontLocation);
    if (!font) {
        labPrintf(stderr, "veldrane-lab: cannot read the font at %s (run from the repository root)\n", fontLocation.c_str());
        return kLabFailure;
    }
    // The output path is not passed on: publishChapter hands back the finished file as text, and
    // writing it is left to this command.
    const Publication publication = publishChapter(level, *plan, *font, options, bounds.control());
    if (publication.stoppedBy != tLabStop::none)
        return reportBound(publication.stoppedBy, bounds, chapter, "nothing was published");
    // The reasons are printed before the outcome is tested, one to a line, so they are shown
    // whatever published says.
    for (const std::string& why : publication.refusals) labPrintf(stderr, "%s: %s\n", chapter.c_str(), why.c_str());
    if (!publication.published) {
        labPrintf(stderr, "%s: not published\n", chapter.c_str());
        return 1;
    }
    int code = 0;
    // The first point at which OUT is touched. A stop or a refusal has returned by now, so a file
    // already there stays as it was. On failure, code carries the error number for strerror.
    if (!writeFileAtomically(outPath, publication.file, &code)) {
        labPrintf(stderr, "veldrane-lab: cannot write %s: %s\n", outPath.c_str(), std::strerror(code));
        return kLabFailure;
    }
    // Both chapter and margins are dereferenced without a test, so publishChapter must fill them
    // whenever it sets published.
    labPrintf(stdout, "%s: %s; the plan: %s\n", outPath.c_str(), parWords(publication.chapter->par).c_str(),
              marginWords(*publication.margins).c_str());
    for (const auto& line : publication.par.proofLines) labPrintf(stdout, "# proof: %s\n", line.c_str());
    return 0;
}
