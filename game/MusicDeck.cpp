// The background music deck over the platform's music player.
#include "game/MusicDeck.h"

void tMusicDeck::play(const std::string& path) {
    if (path == path_) return;
    path_ = path;
    if (!player_) return;
    // The old piece stops first, because its channel number is overwritten by the next line.
    if (channel_ >= 0) player_->stop(channel_);
    channel_ = player_->play(path, true);
}

void tMusicDeck::stop() {
    if (player_ && channel_ >= 0) player_->stop(channel_);
    channel_ = -1;
    // With the path kept, play() would return early when asked for the same piece again.
    path_.clear();
}

void tMusicDeck::setVolume(float volume) {
    if (player_) player_->setVolume(volume);
}

void tMusicDeck::setMuted(bool muted) {
    if (player_) player_->setMuted(muted);
}
