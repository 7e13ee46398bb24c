// Streamed, looping music through SDL's audio output, decoded by our own Ogg decoder.
#pragma once
#include <SDL.h>
#include <memory>
#include <string>
#include "platform/api/MusicPlayer.h"

class tSdlMusicPlayer final : public tMusicPlayer {
public:
    // Opens SDL's audio subsystem quietly: a machine without sound plays silence.
    tSdlMusicPlayer();
    ~tSdlMusicPlayer() override;

    int play(const std::string& location, bool loop) override;
    void stop(int channel) override;

private:
    struct tChannel;

    bool audioReady = false;
    SDL_AudioDeviceID device = 0;
    std::unique_ptr<tChannel> current;
    int currentId = -1;
    int nextId = 1;
};
