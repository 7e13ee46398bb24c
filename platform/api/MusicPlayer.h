// The game's sound: streamed, looping background music, with short effects mixed over it.
#pragma once
#include <string>

class tMusicPlayer {
public:
    virtual ~tMusicPlayer() = default;
    // Opens and starts the music; returns a channel, or -1 when it cannot play (silence).
    virtual int play(const std::string& location, bool loop) = 0;
    virtual void stop(int channel) = 0;
    // An effect loaded once, then played by its handle, several at once over the music. -1 when it
    // cannot be loaded (absent yet, or unreadable); playing -1 does nothing.
    virtual int loadEffect(const std::string& location) = 0;
    virtual void playEffect(int effect) = 0;
    // Loudness from 0 (silent) to 1 (as recorded), the music's and the effects' apart; mute
    // silences both. They hold for every later track and effect too, and take effect within one
    // audio buffer.
    virtual void setVolume(float level) = 0;
    virtual void setEffectsVolume(float level) = 0;
    virtual void setMuted(bool muted) = 0;
};

// The amplitude factor for a volume level: loudness is heard roughly as the square of the
// amplitude, so equal steps of level sound even.
inline float musicGain(float level, bool muted) { return muted ? 0.0f : level * level; }
