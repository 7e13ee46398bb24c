// The audio callback decodes straight into SDL's buffer: in the browser it runs between frames on
// the page's one thread, so no feeder thread or ring is needed.
#include "platform/web/SdlMusicPlayer.h"
#include <cstdio>
#include <cstring>
#include "stream/Streams.h"
#include "platform/audio/OggLoopDecoder.h"

namespace {

// Large enough that a slow frame does not starve the output, small enough to start promptly.
constexpr Uint16 kDeviceFrames = 4096;

}  // namespace

struct tSdlMusicPlayer::tChannel {
    tOggLoopDecoder decoder;
    bool loop = true;

    static void callback(void* user, Uint8* stream, int bytes) {
        auto* self = static_cast<tChannel*>(user);
        const int frameBytes = self->decoder.channels() * int(sizeof(int16_t));
        const int frames = bytes / frameBytes;
        const int written = self->decoder.read(reinterpret_cast<int16_t*>(stream), frames, self->loop);
        // The end of a stream that does not loop, or a broken one, plays silence.
        std::memset(stream + written * frameBytes, 0, size_t(bytes - written * frameBytes));
    }
};

tSdlMusicPlayer::tSdlMusicPlayer() { audioReady = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0; }

tSdlMusicPlayer::~tSdlMusicPlayer() {
    stop(currentId);
    if (audioReady) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int tSdlMusicPlayer::play(const std::string& location, bool loop) {
    stop(currentId);
    if (!audioReady) return -1;
    auto channel = std::make_unique<tChannel>();
    channel->loop = loop;
    std::string error = "cannot be read";
    const std::optional<std::string> bytes = readStream(location);
    if (!bytes || !channel->decoder.open(*bytes, error)) {
        std::fprintf(stderr, "veldrane: music \"%s\" %s; playing nothing\n", location.c_str(), error.c_str());
        return -1;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = int(channel->decoder.sampleRate());
    wanted.format = AUDIO_S16SYS;
    wanted.channels = Uint8(channel->decoder.channels());
    wanted.samples = kDeviceFrames;
    wanted.callback = &tChannel::callback;
    wanted.userdata = channel.get();
    // No changes allowed: SDL converts the rate and layout for the device itself.
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) return -1;
    SDL_PauseAudioDevice(device, 0);
    current = std::move(channel);
    currentId = nextId++;
    return currentId;
}

void tSdlMusicPlayer::stop(int channel) {
    if (channel < 0 || channel != currentId || !current) return;
    SDL_CloseAudioDevice(device);
    device = 0;
    current.reset();
    currentId = -1;
}
