// Command-line parsing: a small fixed set of long options, no library needed.
#include "app/Options.h"

namespace {

// Options that take a file: where its value goes.
struct tFileOption {
    const char* name;
    // A pointer to member, so one loop in parseOptions can fill whichever path the matching option
    // names.
    std::string tOptions::*target;
};

constexpr tFileOption kFileOptions[] = {
    {"--record", &tOptions::recordPath},
    {"--replay", &tOptions::replayPath},
    {"--watch", &tOptions::watchPath},
};

}  // namespace

// Goes through the arguments from left to right and stops at the first one it cannot use, leaving
// its message in error. The options may be partly filled by then, so callers must look at error
// first.
tOptionsResult parseOptions(const std::vector<std::string>& args) {
    tOptionsResult result;
    tOptions& options = result.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--windowed") {
            options.windowed = true;
        } else if (arg == "--fullscreen") {
            options.windowed = false;
        } else {
            bool known = false;
            for (const tFileOption& option : kFileOptions) {
                const std::string name = option.name;
                std::string value;
                if (arg == name) {
                    // An empty value is refused here and in the "=" form below, so a non-empty
                    // path later means that the option was given.
                    if (i + 1 >= args.size() || args[i + 1].empty()) {
                        result.error = name + " needs a file";
                        return result;
                    }
                    // Moves i past the value, or the loop would read the file name as an option of
                    // its own.
                    value = args[++i];
                } else if (arg.rfind(name + "=", 0) == 0) {
                    // For "--record=a.txt" the name has 8 characters, so the value starts at 9,
                    // just after the "=".
                    value = arg.substr(name.size() + 1);
                    if (value.empty()) {
                        result.error = name + " needs a file";
                        return result;
                    }
                } else {
                    continue;
                }
                // Giving the same option again replaces its earlier value.
                options.*option.target = value;
                known = true;
                break;
            }
            if (!known) {
                result.error = "unknown option '" + arg + "'";
                return result;
            }
        }
    }
    // Counts the kinds of option, not their uses: two --record options still count as 1, while
    // --record with --watch makes 2 and is an error.
    const int recordings = int(!options.recordPath.empty()) + int(!options.replayPath.empty()) + int(!options.watchPath.empty());
    if (recordings > 1) result.error = "only one of --record, --replay and --watch can be used";
    return result;
}

// The list is written by hand, apart from kFileOptions and the tests in parseOptions, so an option
// added there needs its line here too.
std::string usageText(const std::string& program) {
    return "Usage: " + program + " [OPTION]...\n"
           "A puzzle game about the history of two peoples.\n"
           "\n"
           "  --fullscreen     play full screen on the desktop (the default)\n"
           "  --windowed       play in a 640x480 window\n"
           "  --record FILE    write this run's input to FILE\n"
           "  --replay FILE    play back the input recorded in FILE, without a window\n"
           "  --watch FILE     play back the input recorded in FILE on the display, at the game's pace\n"
           "  -h, --help       show this help and exit\n"
           "      --version    show the version and exit\n"
           "\n"
           "Alt+Enter switches between full screen and a window while playing.\n"
           "Progress is kept in $XDG_DATA_HOME/veldrane (by default ~/.local/share/veldrane).\n";
}
