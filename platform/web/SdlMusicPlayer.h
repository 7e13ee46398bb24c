// Streamed, looping music and sound effects through SDL's audio output, decoded by our own Ogg decoder.
#pragma once
#include <SDL.h>
#include <memory>
#include <string>
#include "platform/api/MusicPlayer.h"
#include "platform/audio/SoundMixer.h"

class tSdlMusicPlayer final : public tMusicPlayer {
public:
    // Opens SDL's audio output quietly: a machine without sound plays silence.
    tSdlMusicPlayer();
    ~tSdlMusicPlayer() override;

    int play(const std::string& location, bool loop) override;
    void stop(int channel) override;
    int loadEffect(const std::string& location) override;
    void playEffect(int effect) override;
    void setVolume(float level) override;
    void setEffectsVolume(float level) override;
    void setMuted(bool muted) override;

private:
    struct tChannel;

    static void callback(void* user, Uint8* stream, int bytes);

    SDL_AudioDeviceID device = 0;
    SDL_AudioSpec obtained{};
    // Made once the device's rate is known; the callback runs on the page's one thread.
    std::unique_ptr<tSoundMixer> mixer;
    std::unique_ptr<tChannel> current;
    int currentId = -1;
    int nextId = 1;
};
