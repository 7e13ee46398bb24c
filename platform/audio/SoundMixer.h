// What both audio outputs play: the music scaled by its volume, with the sound effects added over it.
#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The game's thread loads clips, starts them and sets the volumes; the audio callback mixes. The
// two meet only through atomics: no lock, and the callback never allocates.
class tSoundMixer {
public:
    static constexpr int kChannels = 2;   // the output is interleaved stereo
    static constexpr int kClips = 32;     // effects that can be loaded
    static constexpr int kVoices = 8;     // effects heard at once; one more replaces the oldest
    static constexpr int kRequests = 16;  // starts waiting for the next buffer

    explicit tSoundMixer(long outputRate);

    // ---- The game's thread. ----
    // A decoded effect (interleaved, any channel count and rate), mixed down to mono and resampled
    // to the output's rate once, here. Returns its handle, or -1 when it is empty or no room is left.
    int addClip(const int16_t* samples, std::size_t frames, int channels, long rate);
    // Starts a clip from its beginning, over whatever else plays; an unknown handle does nothing.
    void play(int clip);
    // Levels from 0 to 1 as the player sets them; mute silences music and effects alike. Each
    // takes effect within one buffer, gliding across it so that the change does not click.
    void setMusicVolume(float level);
    void setEffectsVolume(float level);
    void setMuted(bool muted);
    long outputRate() const { return rate_; }

    // ---- The audio callback. ----
    // `out` holds `frames` stereo frames of music (silence when none plays): scaled, effects added.
    void mix(int16_t* out, std::size_t frames);
    // Voices sounding after the last mix (for tests).
    int voicesPlaying() const;

private:
    struct tVoice {
        int clip = -1;  // -1: free
        std::size_t position = 0;
        unsigned started = 0;  // order of starting, to find the oldest
    };
    void updateGains();
    void startWaiting();

    long rate_;
    // Clips are written once, then published by the count; they live as long as the mixer.
    std::array<std::vector<int16_t>, kClips> clips_;
    std::atomic<int> clipCount_{0};
    // Starts, single producer and single consumer: positions only grow.
    std::array<int, kRequests> requests_{};
    std::atomic<unsigned> requestWrite_{0}, requestRead_{0};

    float musicLevel_ = 1.0f, effectsLevel_ = 1.0f;
    bool muted_ = false;
    std::atomic<float> musicGain_{1.0f}, effectsGain_{1.0f};

    // The callback's own.
    std::array<tVoice, kVoices> voices_{};
    unsigned starts_ = 0;
    float appliedMusic_ = -1.0f, appliedEffects_ = -1.0f;  // the last buffer's gains; negative before the first
    std::atomic<int> playing_{0};
};

// An Ogg Vorbis effect read from a stream location and handed to the mixer; -1 when the location
// cannot be read (quietly: in the browser effects arrive after the game starts) or does not decode
// (said on standard error).
int loadClip(tSoundMixer& mixer, const std::string& location);
