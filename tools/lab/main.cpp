// veldrane-lab: runs chapters and plans through the game's own simulation, without a window.
#include <malloc.h>
#include <sys/resource.h>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include "tools/lab/Lab.h"
#include "tools/lab/LabIO.h"

namespace {

struct Subcommand {
    const char* name;
    const char* usage;
    int (*run)(int argc, char** argv, const LabBounds& bounds);
    double seconds;  // the default wall-clock bound; 0 for a command that needs none
};

constexpr const char* kBoundsUsage = " [--seconds S] [--memory-mb M]";

// One line per subcommand.
constexpr Subcommand kSubcommands[] = {
    {.name = "sim", .usage = "sim CHAPTER.lua [PLAN]", .run = labSim, .seconds = 60},
    {.name = "check", .usage = "check CHAPTER.lua [--font LOCATION] [--lang zh|en] [--margin]", .run = labCheck, .seconds = 120},
    {.name = "margin", .usage = "margin CHAPTER.lua PLAN", .run = labMargin, .seconds = 60},
    {.name = "oneroute", .usage = "oneroute CHAPTER.lua [--plans N]", .run = labOneRoute, .seconds = 60},
    {.name = "solve", .usage = "solve CHAPTER.lua [--budget SECONDS] [--max-routes N] [--seed N]", .run = labSolve, .seconds = 120},
    {.name = "par", .usage = "par CHAPTER.lua [--plan PLAN] [--budget SECONDS] [--proof-routes 1|2] [--proof-budget SECONDS]",
     .run = labPar, .seconds = 900},
    {.name = "publish", .usage = "publish CHAPTER PLAN OUT [--budget SECONDS] [--proof-budget SECONDS] [--threads N]",
     .run = labPublish, .seconds = 900},
    {.name = "code", .usage = "code CHAPTER.lua PLAN", .run = labCode, .seconds = 60},
    {.name = "decode", .usage = "decode CHAPTER.lua CODE", .run = labDecode, .seconds = 60},
    // Drawn by veldrane-lab-picture, whose drawing libraries reserve more address space than a bound allows.
    {.name = "gif", .usage = "gif CHAPTER.lua PLAN OUT.gif", .run = labGif, .seconds = 0},
    {.name = "layout", .usage = "layout", .run = labLayout, .seconds = 0},
    {.name = "glyphs", .usage = "glyphs OUT", .run = labGlyphs, .seconds = 0},
};

int usage() {
    std::fputs("usage:\n", stderr);
    for (const auto& s : kSubcommands)
        std::fprintf(stderr, "  veldrane-lab %s%s\n", s.usage, s.seconds > 0 ? kBoundsUsage : "");
    return kLabFailure;
}

template <class Number>
bool readNumber(const char* word, Number& value) {
    const char* end = word + std::strlen(word);
    auto [ptr, ec] = std::from_chars(word, end, value);
    return ec == std::errc() && ptr == end;
}

// Takes --seconds and --memory-mb out of the arguments, wherever they stand; false on a bad value.
bool takeBounds(int& argc, char** argv, LabBounds& bounds) {
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--seconds") == 0 && hasValue) {
            if (!readNumber(argv[++i], bounds.seconds) || !(bounds.seconds > 0) || bounds.seconds > 1e7) return false;
        } else if (std::strcmp(argv[i], "--memory-mb") == 0 && hasValue) {
            if (!readNumber(argv[++i], bounds.memoryMiB) || bounds.memoryMiB == 0 || bounds.memoryMiB > (std::size_t{1} << 30))
                return false;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return true;
}

// The memory bound is also the process's own address-space limit (below any it was given), so an
// allocation past it fails as std::bad_alloc, which the command's boundary turns into its message.
void limitAddressSpace(std::size_t mib) {
    if (!labCanLimitAddressSpace()) return;
    // Every thread's allocator arena reserves 64 MiB of address space, used or not: a few are enough.
    ::mallopt(M_ARENA_MAX, 4);
    rlimit now{};
    if (::getrlimit(RLIMIT_AS, &now) != 0) return;
    const rlim_t wanted = static_cast<rlim_t>(mib) << 20;
    if (now.rlim_cur != RLIM_INFINITY && now.rlim_cur <= wanted) return;
    now.rlim_cur = wanted;
    ::setrlimit(RLIMIT_AS, &now);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    for (const auto& s : kSubcommands) {
        if (std::strcmp(argv[1], s.name) != 0) continue;
        int count = argc - 2;
        LabBounds bounds;
        bounds.seconds = s.seconds;
        if (s.seconds > 0 && !takeBounds(count, argv + 2, bounds)) return usage();
        if (s.seconds > 0) {
            limitAddressSpace(bounds.memoryMiB);
            bounds.start();
        }
        try {
            return s.run(count, argv + 2, bounds);
        } catch (const std::bad_alloc&) {
            // Nothing is allocated for the message: memory is what ran out.
            std::fprintf(stderr, "veldrane-lab %s: stopped at the memory bound of %zu MiB (--memory-mb): an allocation "
                         "failed\n", s.name, bounds.memoryMiB);
            return kLabMemoryBound;
        }
    }
    labPrintf(stderr, "veldrane-lab: unknown command \"%s\"\n", argv[1]);
    return usage();
}
