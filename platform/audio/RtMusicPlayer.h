// Streamed, looping music and sound effects through RtAudio; without a sound device all is silence.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include "platform/api/MusicPlayer.h"
#include "platform/audio/SoundMixer.h"

class RtAudio;

class tRtMusicPlayer final : public tMusicPlayer {
public:
    // Selects the output (quietly: a machine without sound is normal, not an error).
    tRtMusicPlayer();
    ~tRtMusicPlayer() override;

    int play(const std::string& location, bool loop) override;
    void stop(int channel) override;
    int loadEffect(const std::string& location) override;
    void playEffect(int effect) override;
    void setVolume(float level) override;
    void setEffectsVolume(float level) override;
    void setMuted(bool muted) override;

private:
    struct tChannel;

    // The one output stream, music or not, opened on first use; false without a device.
    bool openOutput();

    static int callback(void* outputBuffer, void*, unsigned int frames, double, unsigned int, void* user);

    tSoundMixer mixer;
    std::unique_ptr<RtAudio> output;
    bool outputFailed = false;
    // The track the callback copies from; swapped by the game, which then waits out a callback
    // that may still be reading the old one.
    std::atomic<tChannel*> playing{nullptr};
    std::atomic<bool> inCallback{false};
    std::unique_ptr<tChannel> current;
    int currentId = -1;
    // The piece last said to be unplayable: the deck tries a missing piece again every second, and
    // it is said once.
    std::string refused;
    int nextId = 1;
};
