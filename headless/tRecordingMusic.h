// A music player for tests: plays nothing, records each call as a line and keeps the levels and mute.
#pragma once
#include <string>
#include <vector>
#include "platform/api/MusicPlayer.h"

class tRecordingMusic : public tMusicPlayer {
public:
    // "play PATH" (with " loop" when looping), "stop N", "load PATH", "effect PATH" (the effect
    // played, by the path it was loaded from), "volume L", "effects volume L", "mute 0|1".
    std::vector<std::string> calls;
    std::string failing;  // this path cannot be played, nor loaded as an effect
    int nextChannel = 7;
    float level = 1.0f;
    float effectsLevel = 1.0f;
    bool muted = false;
    std::vector<std::string> effects;  // loaded, by handle

    int play(const std::string& location, bool loop) override;
    void stop(int channel) override;
    int loadEffect(const std::string& location) override;
    void playEffect(int effect) override;
    void setVolume(float newLevel) override;
    void setEffectsVolume(float newLevel) override;
    void setMuted(bool newMuted) override;

    // The calls that begin with `prefix`, in order.
    std::vector<std::string> withPrefix(const std::string& prefix) const;
};
