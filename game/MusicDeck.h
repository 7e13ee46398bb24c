// The background music: one piece at a time, switched only when another is asked for.
#pragma once
#include <string>
#include "platform/api/MusicPlayer.h"

class tMusicDeck {
public:
    // Without a player (tests, the lab) the deck only remembers what would play.
    explicit tMusicDeck(tMusicPlayer* player = nullptr) : player_(player) {}

    // Switches to `path` unless that piece is already playing.
    void play(const std::string& path);
    void stop();
    void setVolume(float volume);
    void setMuted(bool muted);
    const std::string& current() const { return path_; }

private:
    tMusicPlayer* player_;
    std::string path_;
    int channel_ = -1;
};
