// Streamed, looping music through RtAudio; without a sound device every play is silence.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include "platform/api/MusicPlayer.h"

class RtAudio;

class tRtMusicPlayer final : public tMusicPlayer {
public:
    // Selects the output (quietly: a machine without sound is normal, not an error).
    tRtMusicPlayer();
    ~tRtMusicPlayer() override;

    int play(const std::string& location, bool loop) override;
    void stop(int channel) override;
    void setVolume(float level) override;
    void setMuted(bool muted) override;

private:
    struct tChannel;

    void updateGain();

    float level = 1.0f;
    bool muted = false;
    // Written by the game, read by the audio callback of whichever channel plays.
    std::atomic<float> gain{1.0f};
    std::unique_ptr<RtAudio> output;
    std::unique_ptr<tChannel> current;
    int currentId = -1;
    int nextId = 1;
};
