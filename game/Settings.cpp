// The settings file: a few "key value" lines beside the saved progress.
#include "game/Settings.h"
#include "game/UserFiles.h"
#include "model/Printable.h"

#include <charconv>
#include <cstdio>
#include <sstream>

namespace {

bool parseInt(const std::string& word, int& value) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc() && ptr == end;
}

bool parseFlag(const std::string& word, bool& value) {
    int number = 0;
    if (!parseInt(word, number) || (number != 0 && number != 1)) return false;
    value = number == 1;
    return true;
}

}  // namespace

tSettings parseSettings(const std::string& text) {
    tSettings settings;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string key, value, extra;
        if (!(words >> key) || key[0] == '#' || !(words >> value) || (words >> extra)) continue;
        if (key == "volume" || key == "effects") {
            int volume = 0;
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
    if (settings.language) out << "language " << languageCode(*settings.language) << "\n";
    return out.str();
}

tSettings readSettingsFile(const tPlayerFolders& folders, long* saved) {
    const std::optional<tUserFile> file = readUserFile(folders, kSettingsFile, kSettingsFileLimit);
    if (saved) *saved = file && file->usable() ? savedMark(file->text) : 0;
    if (file && !file->usable()) {
        std::printf("veldrane: the settings file %s; the default settings are used\n", printable(file->damage).c_str());
        std::fflush(stdout);
    }
    return file && file->usable() ? parseSettings(file->text) : tSettings{};
}
