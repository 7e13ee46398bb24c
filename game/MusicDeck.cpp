// The background music deck and the effects over the platform's music player.
#include "game/MusicDeck.h"

#include "game/tBrief.h"
#include "model/tLevel.h"
#include "sim/Simulation.h"

// The first part whose last chapter is not below `chapter` wins, so rows must rise: chapter 5
// fails 4, passes 9 and gets music/2.ogg.
const char* tMusicDeck::chapterMusic(int chapter) {
    for (const tChapterMusic& part : kChapterMusic)
        if (chapter <= part.lastChapter) return part.track;
    return std::end(kChapterMusic)[-1].track;
}

void tMusicDeck::play(const std::string& path) {
    if (path == path_) return;
    // Kept even without a player, so current() still answers.
    path_ = path;
    if (!player_) return;
    if (channel_ >= 0) player_->stop(channel_);
    channel_ = player_->play(path, true);
    retryIn_ = kRetryFrames;
}

void tMusicDeck::frame() {
    // The countdown comes last in the test, so it runs only while a piece waits; from 60, the
    // sixtieth call tries again.
    if (!player_ || channel_ >= 0 || path_.empty() || --retryIn_ > 0) return;
    channel_ = player_->play(path_, true);
    retryIn_ = kRetryFrames;
}

void tMusicDeck::stop() {
    if (player_ && channel_ >= 0) player_->stop(channel_);
    channel_ = -1;
    // Forgetting the path ends the retries and lets play() start the same piece anew.
    path_.clear();
}

void tMusicDeck::setVolume(float volume) {
    if (player_) player_->setVolume(volume);
}

void tMusicDeck::setEffectsVolume(float volume) {
    if (player_) player_->setEffectsVolume(volume);
}

void tMusicDeck::setMuted(bool muted) {
    if (player_) player_->setMuted(muted);
}

void tMusicDeck::effect(tSound sound) {
    if (!player_ || sound >= tSound::COUNT) return;
    // A reference, so a loaded handle is kept for later calls and a failed one stays negative.
    int& handle = effects_[std::size_t(sound)];
    if (handle < 0) handle = player_->loadEffect(kSoundFiles[std::size_t(sound)].path);
    if (handle >= 0) player_->playEffect(handle);
}

void tMusicDeck::watch(const tLevel* level, const Simulation& sim) {
    int held = 0;
    for (const tTargetReading& reading : readTargets(level, sim)) held += reading.holds ? 1 : 0;
    // The edges behind the cursor: any move across one changes the count, whichever way it goes.
    int passed = 0;
    // For a famine from 10 to 20, time 5 counts 0, time 20 counts 1 and time 21 counts 2.
    if (level)
        for (const auto& famine : level->famines)
            if (famine) passed += (famine->start <= sim.time() ? 1 : 0) + (famine->stop < sim.time() ? 1 : 0);
    watch(held, passed);
}

void tMusicDeck::watch(int targetsHeld, int famineEdgesPassed) {
    if (watching_) {
        // Only totals are compared: one target gained as another is lost sounds neither effect.
        if (targetsHeld > targetsHeld_) effect(tSound::TARGET_MET);
        if (targetsHeld < targetsHeld_) effect(tSound::TARGET_LOST);
        if (famineEdgesPassed != famineEdgesPassed_) effect(tSound::FAMINE);
    }
    watching_ = true;
    targetsHeld_ = targetsHeld;
    famineEdgesPassed_ = famineEdgesPassed;
}
