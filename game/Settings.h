// The player's settings: music volume and mute, whether the epilogue has been seen, whether the
// last chapter has been passed (the saved progress cannot tell that from "the last chapter is next"),
// and the chapter the selection showed last.
#pragma once
#include <cstddef>
#include <string>

struct tSettings {
    static constexpr int kMaxVolume = 10;  // volume steps; 0 is silent
    static constexpr int kDefaultVolume = 7;

    int volume = kDefaultVolume;
    bool muted = false;
    bool epilogueSeen = false;
    bool lastChapterPassed = false;
    // The chapter the selection showed last (0: none yet): a restart comes back to it.
    int chapter = 0;

    bool operator==(const tSettings&) const = default;
};

// The settings file's name among the player's files.
inline constexpr const char* kSettingsFile = "settings.cfg";
// The game writes a few dozen bytes; anything much larger was not written by it.
inline constexpr std::size_t kSettingsFileLimit = 64 * 1024;

// The settings file: "key value" lines, '#' starts a comment. A line that cannot be understood
// leaves its key at the default, so a damaged file costs at most the damaged setting.
tSettings parseSettings(const std::string& text);
std::string formatSettings(const tSettings& settings);
