// One SDL audio device stays open for the whole game: the browser may still deliver a buffer request
// for a device already closed, so tracks change under it instead. Each track is converted to the
// device's format by an SDL audio stream. The callback runs between frames on the page's one thread,
// so no feeder thread or ring is needed. The mixer adds the effects over the track.
#include "platform/web/SdlMusicPlayer.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>
#include "stream/Streams.h"
#include "platform/audio/OggLoopDecoder.h"

namespace {

// Large enough that a slow frame does not starve the output, small enough to start promptly.
constexpr Uint16 kDeviceFrames = 4096;
constexpr int kDeviceChannels = tSoundMixer::kChannels;
constexpr int kDecodeFrames = 1024;

}  // namespace

struct tSdlMusicPlayer::tChannel {
    tOggLoopDecoder decoder;
    bool loop = true;
    SDL_AudioStream* converter = nullptr;
    std::vector<int16_t> decoded;

    ~tChannel() {
        if (converter) SDL_FreeAudioStream(converter);
    }

    // Fills `bytes` of device samples; past the end of a track that does not loop, silence.
    void fill(Uint8* out, int bytes) {
        bool ended = false;
        while (!ended && SDL_AudioStreamAvailable(converter) < bytes) {
            decoded.resize(size_t(kDecodeFrames) * size_t(decoder.channels()));
            const int frames = decoder.read(decoded.data(), kDecodeFrames, loop);
            if (frames > 0)
                SDL_AudioStreamPut(converter, decoded.data(), frames * decoder.channels() * int(sizeof(int16_t)));
            if (frames < kDecodeFrames) {
                SDL_AudioStreamFlush(converter);
                ended = true;
            }
        }
        const int got = std::max(0, SDL_AudioStreamGet(converter, out, bytes));
        std::memset(out + got, 0, size_t(bytes - got));
    }
};

void tSdlMusicPlayer::callback(void* user, Uint8* stream, int bytes) {
    auto* self = static_cast<tSdlMusicPlayer*>(user);
    if (self->current) self->current->fill(stream, bytes);
    else std::memset(stream, 0, size_t(bytes));
    self->mixer->mix(reinterpret_cast<int16_t*>(stream), size_t(bytes) / (kDeviceChannels * sizeof(int16_t)));
}

tSdlMusicPlayer::tSdlMusicPlayer() {
    mixer = std::make_unique<tSoundMixer>(44100);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kDeviceChannels;
    wanted.samples = kDeviceFrames;
    wanted.callback = &tSdlMusicPlayer::callback;
    wanted.userdata = this;
    // The page's own rate, so that only the track's converter resamples.
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) return;
    mixer = std::make_unique<tSoundMixer>(obtained.freq);
    SDL_PauseAudioDevice(device, 0);
}

tSdlMusicPlayer::~tSdlMusicPlayer() {
    if (device != 0) SDL_CloseAudioDevice(device);
    current.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int tSdlMusicPlayer::play(const std::string& location, bool loop) {
    stop(currentId);
    if (device == 0) return -1;
    auto channel = std::make_unique<tChannel>();
    channel->loop = loop;
    std::string error;
    const std::optional<std::string> bytes = readStream(location);
    // The chapters' music arrives after the first picture: a piece not there yet is silence, not a fault.
    if (!bytes) return -1;
    if (!channel->decoder.open(*bytes, error)) {
        std::fprintf(stderr, "veldrane: music \"%s\" %s; playing nothing\n", location.c_str(), error.c_str());
        return -1;
    }
    channel->converter = SDL_NewAudioStream(AUDIO_S16SYS, Uint8(channel->decoder.channels()),
                                            int(channel->decoder.sampleRate()), AUDIO_S16SYS, kDeviceChannels,
                                            obtained.freq);
    if (!channel->converter) return -1;
    SDL_LockAudioDevice(device);
    current = std::move(channel);
    SDL_UnlockAudioDevice(device);
    currentId = nextId++;
    return currentId;
}

void tSdlMusicPlayer::stop(int channel) {
    if (channel < 0 || channel != currentId || !current) return;
    SDL_LockAudioDevice(device);
    current.reset();
    SDL_UnlockAudioDevice(device);
    currentId = -1;
}

int tSdlMusicPlayer::loadEffect(const std::string& location) { return device == 0 ? -1 : loadClip(*mixer, location); }
void tSdlMusicPlayer::playEffect(int effect) { mixer->play(effect); }
void tSdlMusicPlayer::setVolume(float level) { mixer->setMusicVolume(level); }
void tSdlMusicPlayer::setEffectsVolume(float level) { mixer->setEffectsVolume(level); }
void tSdlMusicPlayer::setMuted(bool muted) { mixer->setMuted(muted); }
