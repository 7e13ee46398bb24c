// Command-line parsing: a small fixed set of long options, no library needed.
#include "app/Options.h"

namespace {

// Options that take a value: where it goes, and what it is called when it is missing.
struct tValueOption {
    const char* name;
    // A pointer to the member of tOptions that receives the value, so one loop can fill them all.
    std::string tOptions::*target;
    // Completes the message "NAME needs ...", as in "--lang needs zh or en".
    const char* what;
};

// A new option with a text value needs a row here and its own line in usageText, which is not
// built from this table.
constexpr tValueOption kValueOptions[] = {
    {"--record", &tOptions::recordPath, "a file"},
    {"--replay", &tOptions::replayPath, "a file"},
    {"--watch", &tOptions::watchPath, "a file"},
    {"--lang", &tOptions::languageCode, "zh or en"},
    {"--chapter", &tOptions::chapterPath, "a chapter file"},
};

}  // namespace

// Goes through the arguments once and stops at the first unknown option or missing value. Rules
// about options used together are checked after the loop, when all are known; there a later check
// replaces the message of an earlier one. On an error the options hold what was read so far, so
// the caller should look at `error` first.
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
            options.displayGiven = true;
        } else if (arg == "--fullscreen") {
            options.windowed = false;
            options.displayGiven = true;
        } else {
            bool known = false;
            for (const tValueOption& option : kValueOptions) {
                const std::string name = option.name;
                std::string value;
                if (arg == name) {
                    // An empty next argument counts as a missing value, so a stored value is never
                    // empty. The checks after the loop rely on this: an empty string there means
                    // the option was not given.
                    if (i + 1 >= args.size() || args[i + 1].empty()) {
                        result.error = name + " needs " + option.what;
                        return result;
                    }
                    // Steps over the value, so that the loop does not read it as an option of its
                    // own.
                    value = args[++i];
                } else if (arg.rfind(name + "=", 0) == 0) {
                    // For "--lang=en" the name has 6 characters, so the value starts at 7, after
                    // the equals sign. A longer word such as "--language" matches neither form and
                    // ends as unknown.
                    value = arg.substr(name.size() + 1);
                    if (value.empty()) {
                        result.error = name + " needs " + option.what;
                        return result;
                    }
                } else {
                    continue;
                }
                // An option given twice keeps its last value.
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
    // Each of the three counts as 1 when it has a path, so a sum above 1 means that at least two
    // were asked for.
    const int recordings = int(!options.recordPath.empty()) + int(!options.replayPath.empty()) + int(!options.watchPath.empty());
    if (recordings > 1) result.error = "only one of --record, --replay and --watch can be used";
    // A recording holds no chapter file: its replay could not play what was recorded.
    if (recordings > 0 && !options.chapterPath.empty())
        result.error = "--chapter cannot be used with --record, --replay or --watch";
    if (!options.languageCode.empty()) {
        options.language = parseLanguage(options.languageCode);
        // The length check holds the option to the two-letter codes, even if parseLanguage accepts
        // longer names.
        if (!options.language || options.languageCode.size() != 2)
            result.error = "--lang takes zh or en, not '" + options.languageCode + "'";
    }
    return result;
}

// Builds the help text around the program name it is given. The defaults named here are plain text
// and must be kept in step with the code by hand.
std::string usageText(const std::string& program) {
    return "Usage: " + program + " [OPTION]...\n"
           "A puzzle game about the history of two peoples.\n"
           "\n"
           "  --fullscreen     play full screen on the desktop (the default)\n"
           "  --windowed       play in a 640x480 window\n"
           "  --record FILE    write this run's input to FILE\n"
           "  --replay FILE    play back the input recorded in FILE, without a window\n"
           "  --watch FILE     play back the input recorded in FILE on the display, at the game's pace\n"
           "  --chapter FILE   play the chapter in FILE at once, reloading it when it changes:\n"
           "                   a chapter written as data, or a chapter script (.lua)\n"
           "  --lang zh|en     play in Chinese or English (by default the one chosen on the title,\n"
           "                   else the one LANGUAGE or LANG names, else Chinese)\n"
           "  -h, --help       show this help and exit\n"
           "      --version    show the version and exit\n"
           "\n"
           "Alt+Enter switches between full screen and a window while playing.\n"
           "Progress is kept in $XDG_DATA_HOME/veldrane (by default ~/.local/share/veldrane).\n";
}
