// Streamed, looping music through SDL's audio output, decoded by our own Ogg decoder.
#pragma once
#include <SDL.h>
#include <memory>
#include <string>
#include "platform/api/MusicPlayer.h"

class tSdlMusicPlayer final : public tMusicPlayer {
public:
    // Opens SDL's audio output quietly: a machine without sound plays silence.
    tSdlMusicPlayer();
    ~tSdlMusicPlayer() override;

    int play(const std::string& location, bool loop) override;
    void stop(int channel) override;
    void setVolume(float level) override;
    void setMuted(bool muted) override;

private:
    struct tChannel;

    static void callback(void* user, Uint8* stream, int bytes);
    void updateGain();

    float level = 1.0f;
    bool muted = false;
    // Read by the audio callback, which in the browser runs on the page's one thread.
    float gain = 1.0f;
    float appliedGain = -1.0f;  // the last buffer's gain; negative until the first buffer
    SDL_AudioDeviceID device = 0;
    SDL_AudioSpec obtained{};
    std::unique_ptr<tChannel> current;
    int currentId = -1;
    int nextId = 1;
};
