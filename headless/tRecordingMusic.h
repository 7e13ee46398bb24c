// A music player for tests: plays nothing, records each call as a line and keeps the level and mute.
#pragma once
#include <string>
#include <vector>
#include "platform/api/MusicPlayer.h"

class tRecordingMusic : public tMusicPlayer {
public:
    // "play PATH" (with " loop" when looping), "stop N", "volume L", "mute 0|1".
    std::vector<std::string> calls;
    std::string failing;  // this path cannot be played
    int nextChannel = 7;
    float level = 1.0f;
    bool muted = false;

    int play(const std::string& location, bool loop) override;
    void stop(int channel) override;
    void setVolume(float newLevel) override;
    void setMuted(bool newMuted) override;
};
