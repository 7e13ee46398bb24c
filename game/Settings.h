// The player's settings: music and effects volumes and the mute of both, whether the epilogue has been seen, whether the
// last chapter has been passed (the saved progress cannot tell that from "the last chapter is next"),
// the chapter the selection showed last, and the language chosen on the title.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include "game/KeyBindings.h"
#include "game/PlayerFolders.h"
#include "model/Language.h"
#include "platform/api/Letterbox.h"

struct tSettings {
    static constexpr int kMaxVolume = 10;  // volume steps; 0 is silent
    static constexpr int kDefaultVolume = 7;

    int volume = kDefaultVolume;
    bool muted = false;
    bool epilogueSeen = false;
    bool lastChapterPassed = false;
    // The chapter the selection showed last (0: none yet): a restart comes back to it.
    int chapter = 0;
    // The language chosen on the title; none yet: the environment's, until the player chooses.
    std::optional<tLanguage> language = std::nullopt;
    int effectsVolume = kDefaultVolume;  // the sound effects', on the music's steps
    // Full screen or a window; none chosen yet: full screen (or what the command line asks).
    std::optional<bool> windowed = std::nullopt;
    // The drawing space scaled as the display's shape suits it (see platform/api/Letterbox.h), by
    // whole factors only with sharp pixels (letterboxed more), or smoothly to fill the screen.
    tScaling scaling = tScaling::AUTO;
    static constexpr int kScalingCount = 3;
    // How the conversations' lines come: typed slowly, as usual, fast, or each line whole at once.
    enum class tTextSpeed { SLOW, NORMAL, FAST, WHOLE };
    static constexpr int kTextSpeedCount = 4;
    tTextSpeed textSpeed = tTextSpeed::NORMAL;
    // The palette preset, by its number in the palette's table (0: the default).
    int palette = 0;
    // No flashing, no typing, the review's sweep over in a second.
    bool reduceMotion = false;
    tKeyBindings keys = defaultKeyBindings();

    // Frames a character of a conversation's line takes to appear; 0: the line comes whole.
    int framesPerCharacter() const;

    bool operator==(const tSettings&) const = default;
};

// A text speed's name as the settings and recordings write it ("normal"), and the speed of a name.
std::string_view textSpeedName(tSettings::tTextSpeed speed);
std::optional<tSettings::tTextSpeed> textSpeedNamed(std::string_view name);

// The settings file's name among the player's files.
inline constexpr const char* kSettingsFile = "settings.cfg";
// The game writes a few dozen bytes; anything much larger was not written by it.
inline constexpr std::size_t kSettingsFileLimit = 64 * 1024;

// The settings file: "key value" lines, '#' starts a comment. A line that cannot be understood
// leaves its key at the default, so a damaged file costs at most the damaged setting.
tSettings parseSettings(const std::string& text);
std::string formatSettings(const tSettings& settings);
// The player's settings file read (the defaults when it is absent or damaged, said on standard output).
// `saved`, when given, is set to the file's count of saves ("# saved N").
tSettings readSettingsFile(const tPlayerFolders& folders, long* saved = nullptr);
