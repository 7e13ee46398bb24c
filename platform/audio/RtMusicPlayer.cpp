// One output stream for the whole run: a feeder thread decodes the track into a lock-free ring,
// and the audio callback copies out of it and hands the buffer to the mixer, which adds the effects.
#include "platform/audio/RtMusicPlayer.h"
#include <alsa/asoundlib.h>
#include <rtaudio/RtAudio.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>
#include "stream/Streams.h"
#include "platform/audio/OggLoopDecoder.h"

namespace {

// Plays one piece of music at a time through RtAudio. play() decodes a first ring full on the
// calling thread, starts the stream, and leaves the rest to a feeder thread; the audio callback
// copies samples out and applies the gain. Feeder and callback share only the ring and its two
// positions, and the player passes volume to the callback through one atomic. stop() ends the
// callback first, then the feeder, and only then frees the channel both point to.
void silenceAlsa(const char*, int, const char*, int, const char*, ...) {}

constexpr int kFeedFrames = 2048;
constexpr unsigned kDeviceFrames = 1024;
// The output's rate: the music is written at it, and the effects are resampled to it on loading.
constexpr long kRate = 44100;

}  // namespace

struct tRtMusicPlayer::tChannel {
    tOggLoopDecoder decoder;
    bool loop = true;
    // Single producer (the feeder), single consumer (the callback): positions only grow.
    std::vector<int16_t> ring;
    // Ring size less one: the size is a power of two, so position & mask is the slot. Stereo at
    // 44100 needs 88200 samples, giving a size of 131072 and a mask of 131071.
    size_t mask = 0;
    std::atomic<size_t> readPosition{0}, writePosition{0};
    std::atomic<bool> feeding{true};
    std::thread feeder;

    void allocateRing() {
        size_t size = 1;
        while (size < size_t(decoder.sampleRate()) * decoder.channels()) size <<= 1;  // about a second
        ring.assign(size, 0);
        mask = size - 1;
    }

    // Decodes as much as fits; false once a non-looping stream has ended.
    bool fill(std::vector<int16_t>& scratch) {
        const size_t chunk = size_t(kFeedFrames) * decoder.channels();
        // Free room is the size less what is still unread. The acquire pairs with the callback's
        // release, so a slot is overwritten only after it was copied out.
        while (ring.size() - (writePosition.load() - readPosition.load(std::memory_order_acquire)) >= chunk) {
            const int frames = decoder.read(scratch.data(), kFeedFrames, loop);
            const size_t samples = size_t(frames) * decoder.channels();
            size_t write = writePosition.load(std::memory_order_relaxed);
            for (size_t i = 0; i < samples; ++i) ring[(write + i) & mask] = scratch[i];
            // Published after the samples are in place; a callback that sees the new position also
            // sees them.
            writePosition.store(write + samples, std::memory_order_release);
            // The short chunk is already in the ring, so the tail of the music still plays.
            if (frames < kFeedFrames) return false;
        }
        return true;
    }

    // `feeding` is looked at once per round, so stop() may wait for one fill and one sleep.
    void runFeeder() {
        std::vector<int16_t> scratch(size_t(kFeedFrames) * decoder.channels());
        while (feeding.load() && fill(scratch)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    // Copies up to `frames` into the stereo output, a mono track on both sides; an underrun plays silence.
    void copyOut(int16_t* out, size_t frames) {
        const size_t channels = size_t(decoder.channels());
        const size_t read = readPosition.load(std::memory_order_relaxed);
        const size_t available = (writePosition.load(std::memory_order_acquire) - read) / channels;
        const size_t taken = std::min(available, frames);
        for (size_t f = 0; f < taken; ++f)
            for (size_t c = 0; c < size_t(tSoundMixer::kChannels); ++c)
                out[f * tSoundMixer::kChannels + c] = ring[(read + f * channels + std::min(c, channels - 1)) & mask];
        std::fill(out + taken * tSoundMixer::kChannels, out + frames * tSoundMixer::kChannels, int16_t(0));
        readPosition.store(read + taken * channels, std::memory_order_release);
    }
};

int tRtMusicPlayer::callback(void* outputBuffer, void*, unsigned int frames, double, unsigned int, void* user) {
    auto* self = static_cast<tRtMusicPlayer*>(user);
    auto* out = static_cast<int16_t*>(outputBuffer);
    self->inCallback.store(true);
    if (tChannel* channel = self->playing.load()) channel->copyOut(out, frames);
    else std::fill(out, out + size_t(frames) * tSoundMixer::kChannels, int16_t(0));
    self->inCallback.store(false);
    self->mixer.mix(out, frames);
    return 0;
}

tRtMusicPlayer::tRtMusicPlayer() : mixer(kRate) {
    snd_lib_error_set_handler(silenceAlsa);
    // The library's own order of back ends, each asked quietly: probing a missing sound server
    // is not worth a line on stderr.
    std::vector<RtAudio::Api> apis;
    RtAudio::getCompiledApi(apis);
    for (RtAudio::Api api : apis) {
        try {
            auto candidate = std::make_unique<RtAudio>(api);
            candidate->showWarnings(false);
            if (candidate->getDeviceCount() > 0) {
                output = std::move(candidate);
                return;
            }
        } catch (const RtAudioError&) {
        }
    }
}

tRtMusicPlayer::~tRtMusicPlayer() {
    if (output) {
        try {
            if (output->isStreamRunning()) output->abortStream();
            if (output->isStreamOpen()) output->closeStream();
        } catch (const RtAudioError&) {
        }
    }
    stop(currentId);
}

bool tRtMusicPlayer::openOutput() {
    if (!output || outputFailed) return false;
    if (output->isStreamOpen()) return true;
    try {
        RtAudio::StreamParameters parameters;
        parameters.deviceId = output->getDefaultOutputDevice();
        parameters.nChannels = tSoundMixer::kChannels;
        unsigned frames = kDeviceFrames;
        output->openStream(&parameters, nullptr, RTAUDIO_SINT16, unsigned(kRate), &frames, &tRtMusicPlayer::callback,
                           this);
        output->startStream();
    } catch (const RtAudioError&) {
        if (output->isStreamOpen()) output->closeStream();
        outputFailed = true;  // asked once: a device that refuses does not start working later
        return false;
    }
    return true;
}

int tRtMusicPlayer::play(const std::string& location, bool loop) {
    stop(currentId);
    if (!openOutput()) return -1;
    auto channel = std::make_unique<tChannel>();
    channel->loop = loop;
    std::string error;
    const std::optional<std::string> bytes = readStream(location);
    // A stream that does not open says why through `error`.
    if (!bytes)
        error = "cannot be read";
    else if (channel->decoder.open(*bytes, error) &&
             (channel->decoder.sampleRate() != kRate || channel->decoder.channels() > tSoundMixer::kChannels))
        error = "is not 44.1 kHz mono or stereo";
    if (!error.empty()) {
        if (refused != location)
            std::fprintf(stderr, "veldrane: music \"%s\" %s; playing nothing\n", location.c_str(), error.c_str());
        refused = location;
        return -1;
    }
    refused.clear();
    channel->allocateRing();
    std::vector<int16_t> scratch(size_t(kFeedFrames) * channel->decoder.channels());
    if (channel->fill(scratch)) channel->feeder = std::thread([c = channel.get()] { c->runFeeder(); });
    current = std::move(channel);
    playing.store(current.get());
    currentId = nextId++;
    return currentId;
}

void tRtMusicPlayer::stop(int channel) {
    if (channel < 0 || channel != currentId || !current) return;
    playing.store(nullptr);
    while (inCallback.load()) std::this_thread::yield();  // a callback that took the old track finishes with it
    current->feeding = false;
    if (current->feeder.joinable()) current->feeder.join();
    current.reset();
    currentId = -1;
}

int tRtMusicPlayer::loadEffect(const std::string& location) {
    if (!openOutput()) return -1;
    return loadClip(mixer, location);
}

void tRtMusicPlayer::playEffect(int effect) { mixer.play(effect); }
void tRtMusicPlayer::setVolume(float level) { mixer.setMusicVolume(level); }
void tRtMusicPlayer::setEffectsVolume(float level) { mixer.setEffectsVolume(level); }
void tRtMusicPlayer::setMuted(bool muted) { mixer.setMuted(muted); }
