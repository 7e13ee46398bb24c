// The player's settings: music and effects volumes and the mute of both, whether the epilogue has been seen, whether the
// last chapter has been passed (the saved progress cannot tell that from "the last chapter is next"),
// the chapter the selection showed last, and the language chosen on the title.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include "game/PlayerFolders.h"
#include "model/Language.h"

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
// The player's settings file read (the defaults when it is absent or damaged, said on standard output).
// `saved`, when given, is set to the file's count of saves ("# saved N").
tSettings readSettingsFile(const tPlayerFolders& folders, long* saved = nullptr);
