// Streamed, looping background music.
#pragma once
#include <string>

class tMusicPlayer {
public:
    virtual ~tMusicPlayer() = default;
    // Opens and starts the music; returns a channel, or -1 when it cannot play (silence).
    virtual int play(const std::string& location, bool loop) = 0;
    virtual void stop(int channel) = 0;
    // Loudness from 0 (silent) to 1 (as recorded) and mute; both hold for every later track too,
    // and take effect within one audio buffer.
    virtual void setVolume(float level) = 0;
    virtual void setMuted(bool muted) = 0;
};

// The amplitude factor for a volume level: loudness is heard roughly as the square of the
// amplitude, so equal steps of level sound even.
inline float musicGain(float level, bool muted) { return muted ? 0.0f : level * level; }
