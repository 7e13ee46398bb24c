// Streamed, looping music through RtAudio; without a sound device every play is silence.
#pragma once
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

private:
    struct tChannel;

    std::unique_ptr<RtAudio> output;
    std::unique_ptr<tChannel> current;
    int currentId = -1;
    int nextId = 1;
};
