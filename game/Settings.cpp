// The settings file: a few "key value" lines beside the saved progress.
#include "game/Settings.h"
#include "game/UserFiles.h"
#include "model/Printable.h"
#include "ui/Palette.h"

#include <charconv>
#include <cstdio>
#include <sstream>

namespace {

// Turns the player's settings into "key value" text and back, and reads them from the player's
// folders. Parsing starts from the default settings and overwrites a field only when its value
// passes that key's check, so unknown keys and bad values change nothing. The name tables serve
// both directions, which keeps what formatSettings writes readable by parseSettings.
// readSettingsFile joins this to the shared file reading and falls back to the defaults when no
// usable copy is found.
bool parseInt(const std::string& word, int& value) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // The whole word must be used up: "7x" is refused, though `value` already holds 7 by then, so
    // callers parse into a local first. A number too large for an int is refused too.
    return ec == std::errc() && ptr == end;
}

// Accepts 0 and 1 and leaves `value` alone otherwise, which lets parseSettings ignore the result
// and keep the default.
bool parseFlag(const std::string& word, bool& value) {
    int number = 0;
    if (!parseInt(word, number) || (number != 0 && number != 1)) return false;
    value = number == 1;
    return true;
}

}  // namespace

int tSettings::framesPerCharacter() const {
    // Reduced motion wins over the chosen speed, so even SLOW gives 0 and the line comes whole.
    if (reduceMotion) return 0;
    switch (textSpeed) {
    case tTextSpeed::SLOW: return 4;
    case tTextSpeed::NORMAL: return 2;
    case tTextSpeed::FAST: return 1;
    case tTextSpeed::WHOLE: return 0;
    }
    // Reached only by a value outside the enumerators; it gets the normal speed.
    return 2;
}

namespace {

// Indexed by the enum's number, so the order must stay that of tTextSpeed; the same holds for
// kScalingNames and tScaling. The names are stored in players' files, so renaming one makes older
// files fall back to the default for that key.
constexpr std::string_view kTextSpeedNames[] = {"slow", "normal", "fast", "whole"};
constexpr std::string_view kScalingNames[] = {"auto", "sharp", "smooth"};
constexpr std::string_view kKeyPrefix = "key-";

}  // namespace

std::string_view textSpeedName(tSettings::tTextSpeed speed) { return kTextSpeedNames[static_cast<std::size_t>(speed)]; }

std::optional<tSettings::tTextSpeed> textSpeedNamed(std::string_view name) {
    for (std::size_t k = 0; k < std::size(kTextSpeedNames); ++k)
        if (name == kTextSpeedNames[k]) return static_cast<tSettings::tTextSpeed>(k);
    return std::nullopt;
}

tSettings parseSettings(const std::string& text) {
    tSettings settings;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string key, value, extra;
        // A line counts only with exactly two words: "volume 5" is read, while "volume" and
        // "volume 5 6" are skipped. When a key is repeated, the last valid line wins.
        if (!(words >> key) || key[0] == '#' || !(words >> value) || (words >> extra)) continue;
        if (key == "volume" || key == "effects") {
            int volume = 0;
            // Out of range is ignored, not clamped: "volume 11" leaves the volume as it was.
            if (parseInt(value, volume) && volume >= 0 && volume <= tSettings::kMaxVolume)
                (key == "volume" ? settings.volume : settings.effectsVolume) = volume;
        } else if (key == "mute") {
            parseFlag(value, settings.muted);
        } else if (key == "epilogue") {
            parseFlag(value, settings.epilogueSeen);
        } else if (key == "finished") {
            parseFlag(value, settings.lastChapterPassed);
        } else if (key == "language") {
            if (value.size() == 2) settings.language = parseLanguage(value);
        } else if (key == "chapter") {
            int chapter = 0;
            if (parseInt(value, chapter) && chapter >= 0 && chapter <= 99) settings.chapter = chapter;
        } else if (key == "display") {
            // Any other word leaves the choice unset, which is different from either answer.
            if (value == "window" || value == "fullscreen") settings.windowed = value == "window";
        } else if (key == "scaling") {
            for (std::size_t k = 0; k < std::size(kScalingNames); ++k)
                if (value == kScalingNames[k]) settings.scaling = static_cast<tScaling>(k);
        } else if (key == "text-speed") {
            if (const auto speed = textSpeedNamed(value)) settings.textSpeed = *speed;
        } else if (key == "palette") {
            int palette = 0;
            // Checked against the table's size because the number is kept as an index into the
            // palettes.
            if (parseInt(value, palette) && palette >= 0 && palette < static_cast<int>(kPaletteCount)) settings.palette = palette;
        } else if (key == "reduce-motion") {
            parseFlag(value, settings.reduceMotion);
        } else if (key.starts_with(kKeyPrefix)) {
            // A key no player could bind, or an action unknown, leaves the defaults.
            int code = 0;
            const std::optional<tAction> action = actionNamed(std::string_view(key).substr(kKeyPrefix.size()));
            if (action && parseInt(value, code) && bindableKey(code)) settings.keys.bind(*action, code);
        }
    }
    return settings;
}

std::string formatSettings(const tSettings& settings) {
    std::ostringstream out;
    out << "# VELDRANE settings: music and effects volumes 0-" << tSettings::kMaxVolume << ", mute 0 or 1\n"
        << "volume " << settings.volume << "\n"
        << "effects " << settings.effectsVolume << "\n"
        << "mute " << (settings.muted ? 1 : 0) << "\n"
        << "epilogue " << (settings.epilogueSeen ? 1 : 0) << "\n"
        << "finished " << (settings.lastChapterPassed ? 1 : 0) << "\n"
        << "chapter " << settings.chapter << "\n";
    // Language and display are written only once chosen; leaving the line out is how "not chosen
    // yet" survives saving and reading back.
    if (settings.language) out << "language " << languageCode(*settings.language) << "\n";
    if (settings.windowed) out << "display " << (*settings.windowed ? "window" : "fullscreen") << "\n";
    out << "scaling " << kScalingNames[static_cast<std::size_t>(settings.scaling)] << "\n"
        << "text-speed " << textSpeedName(settings.textSpeed) << "\n"
        << "palette " << settings.palette << "\n"
        << "reduce-motion " << (settings.reduceMotion ? 1 : 0) << "\n"
        << "# keys by their codes (see platform/api/Input.h; 4096 adds Ctrl)\n";
    // Writes a line for each action, whether or not its key differs from the default, so a later
    // change of the default bindings does not reach a player with a saved file.
    for (int k = 0; k < kActionCount; ++k)
        out << kKeyPrefix << actionName(static_cast<tAction>(k)) << " " << settings.keys.keys[static_cast<std::size_t>(k)] << "\n";
    return out.str();
}

tSettings readSettingsFile(const tPlayerFolders& folders, long* saved) {
    const std::optional<tUserFile> file = readUserFile(folders, kSettingsFile, kSettingsFileLimit);
    // A missing or damaged file gives the mark 0, the same as a file that carries no mark. The
    // mark's line starts with '#', so parseSettings passes over it.
    if (saved) *saved = file && file->usable() ? savedMark(file->text) : 0;
    if (file && !file->usable()) {
        std::printf("veldrane: the settings file %s; the default settings are used\n", printable(file->damage).c_str());
        std::fflush(stdout);
    }
    return file && file->usable() ? parseSettings(file->text) : tSettings{};
}
