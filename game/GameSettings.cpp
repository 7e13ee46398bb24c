// The player's settings as the game keeps them: read at start, saved on a change, the music's volume and mute handed to the player and shown.
#include <algorithm>
#include <cstdio>
#include "game/UserFiles.h"
#include "game/tGame.h"

namespace {

void applyToPlayer(tMusicDeck& music, const tSettings& settings) {
    music.setVolume(float(settings.volume) / float(tSettings::kMaxVolume));
    music.setEffectsVolume(float(settings.effectsVolume) / float(tSettings::kMaxVolume));
    music.setMuted(settings.muted);
}

}  // namespace

void tGame::loadSettings() {
    settings = readSettingsFile(folders);
    applyToPlayer(music, settings);
}

bool tGame::saveSettings() const {
    if (!writesFiles) return true;
    return writeUserFile(folders, kSettingsFile, formatSettings(settings));
}

void tGame::changeVolume(int steps) {
    // Turning the music up or down while it is muted means the player wants to hear it.
    settings.muted = false;
    settings.volume = std::clamp(settings.volume + steps, 0, tSettings::kMaxVolume);
    applyToPlayer(music, settings);
    volumeIndicator.show(settings.volume, tSettings::kMaxVolume, settings.muted);
    saveSettings();
}

void tGame::toggleMute() {
    settings.muted = !settings.muted;
    applyToPlayer(music, settings);
    volumeIndicator.show(settings.volume, tSettings::kMaxVolume, settings.muted);
    saveSettings();
}
