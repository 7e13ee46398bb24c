// The player's settings as the game keeps them: read at start, saved on a change, the music's volume and mute handed to the player and shown.
#include <algorithm>
#include <cstdio>
#include "game/UserFiles.h"
#include "game/tGame.h"
#include "model/Printable.h"

namespace {

void applyToPlayer(tMusicDeck& music, const tSettings& settings) {
    // The palette and the display are the assets' and the shell's, applied where they are held.
    music.setVolume(float(settings.volume) / float(tSettings::kMaxVolume));
    music.setEffectsVolume(float(settings.effectsVolume) / float(tSettings::kMaxVolume));
    music.setMuted(settings.muted);
}

}  // namespace

void tGame::loadSettings() {
    settings = readSettingsFile(folders, &settingsSaved);
    applyToPlayer(music, settings);
    assets.usePalette(static_cast<tPaletteId>(settings.palette));
}

void tGame::changeSettings(const tSettings& changed) {
    if (changed == settings) return;
    const bool loudness = changed.volume != settings.volume || changed.muted != settings.muted;
    settings = changed;
    applyToPlayer(music, settings);
    assets.usePalette(static_cast<tPaletteId>(settings.palette));
    if (loudness) volumeIndicator.show(settings.volume, tSettings::kMaxVolume, settings.muted);
    saveSettings();
}

void tGame::saveSettings() {
    if (!writesFiles) return;
    noteSave(tSaved::SETTINGS, writeUserFile(folders, kSettingsFile, withSavedMark(++settingsSaved, formatSettings(settings))));
}

void tGame::noteSave(tSaved what, const tUserWrite& write) {
    constexpr int kNoticeFrames = 300;  // five seconds at sixty frames a second
    bool& failing = saveFailing[std::size_t(what)];
    const tCatalogue& words = assets.words();
    if (!write.written) {
        // Said each time, so that a player who goes on editing is not left thinking it came right.
        std::printf("veldrane: %s could not be saved (%s); the last saved copy is kept, and the next change tries again\n",
                    write.path.empty() ? "a file" : printable(write.path).c_str(), write.reason().c_str());
        std::fflush(stdout);
        failing = true;
        if (what == tSaved::PROGRESS) return;
        // TRANSLATORS: what could not be saved.
        const tText thing = what == tSaved::PLAN       ? words.tr("方案")
                            : what == tSaved::WON_PLAN ? words.tr("通过审核的方案")
                                                       : words.tr("设置");
        // TRANSLATORS: %1$s is what could not be saved ("方案"), %2$s why ("磁盘已满").
        saveNotice = fill(words.tr("无法保存%1$s：%2$s；保留着上次保存的，下次改动再试"),
                          {thing, troubleWords(words, troubleOf(write))});
        saveNoticeFrames = kNoticeFrames;
    } else if (failing) {
        failing = false;
        std::printf("veldrane: saving works again (%s)\n", printable(write.path).c_str());
        std::fflush(stdout);
        if (what == tSaved::PROGRESS) return;
        saveNotice = words.tr("保存又正常了");
        saveNoticeFrames = kNoticeFrames;
    }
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

void tGame::playWithoutSaving() {
    constexpr int kNoticeFrames = 600;  // ten seconds: it is said on the title, where one begins
    writesFiles = false;
    plans.readOnly = true;
    std::printf("veldrane: another copy of the game is using the player's files; this one saves nothing\n");
    std::fflush(stdout);
    saveNotice = assets.words().tr("另一个 VELDRANE 正在使用这些存档：这一次不保存任何东西");
    saveNoticeFrames = kNoticeFrames;
}
