// veldrane-lab: runs chapters and plans through the game's own simulation, without a window.
#include <cstdio>
#include <cstring>
#include "tools/lab/Lab.h"

namespace {

// Looks up the first argument in a table of commands and hands the rest of the arguments to the
// matching function, whose result becomes the exit code. With no argument or no match, the usage
// text is printed from the same table, so a new row becomes both runnable and listed.
struct Subcommand {
    const char* name;
    const char* usage;
    // The arguments start after the command's name: for `veldrane-lab sim a.lua p`, argc is 2 and
    // argv[0] is "a.lua", not a program name.
    int (*run)(int argc, char** argv);
};

// One line per subcommand.
constexpr Subcommand kSubcommands[] = {
    {.name = "sim", .usage = "sim CHAPTER.lua [PLAN]", .run = labSim},
    {.name = "check", .usage = "check CHAPTER.lua [--font LOCATION] [--margin]", .run = labCheck},
    {.name = "margin", .usage = "margin CHAPTER.lua PLAN", .run = labMargin},
    {.name = "oneroute", .usage = "oneroute CHAPTER.lua [--plans N]", .run = labOneRoute},
    {.name = "solve", .usage = "solve CHAPTER.lua [--budget SECONDS] [--max-routes N] [--seed N]", .run = labSolve},
    {.name = "par", .usage = "par CHAPTER.lua [--budget SECONDS] [--proof-routes 1|2] [--proof-budget SECONDS]", .run = labPar},
    {.name = "layout", .usage = "layout", .run = labLayout},
    {.name = "glyphs", .usage = "glyphs OUT", .run = labGlyphs},
};

int usage() {
    std::fputs("usage:\n", stderr);
    for (const auto& s : kSubcommands) std::fprintf(stderr, "  veldrane-lab %s\n", s.usage);
    return kLabFailure;
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before the loop, which reads argv[1].
    if (argc < 2) return usage();
    for (const auto& s : kSubcommands)
        if (std::strcmp(argv[1], s.name) == 0) return s.run(argc - 2, argv + 2);
    std::fprintf(stderr, "veldrane-lab: unknown command \"%s\"\n", argv[1]);
    return usage();
}
