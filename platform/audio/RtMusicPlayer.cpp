// A feeder thread decodes into a lock-free ring; the audio callback only copies out of it.
#include "platform/audio/RtMusicPlayer.h"
#include <alsa/asoundlib.h>
#include <rtaudio/RtAudio.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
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

}  // namespace

struct tRtMusicPlayer::tChannel {
    explicit tChannel(const std::atomic<float>& gain) : gain(gain) {}

    tOggLoopDecoder decoder;
    // Refers to the player's own value, so a volume change reaches music that is already playing.
    const std::atomic<float>& gain;
    float appliedGain = -1.0f;  // the callback's last gain; negative until its first buffer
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

    // Runs on the audio thread, so it neither locks, allocates nor decodes. The read position
    // moves by `taken` alone: after an underrun the late samples are played, not skipped.
    static int callback(void* outputBuffer, void*, unsigned int frames, double, RtAudioStreamStatus, void* user) {
        auto* self = static_cast<tChannel*>(user);
        auto* out = static_cast<int16_t*>(outputBuffer);
        const size_t wanted = size_t(frames) * self->decoder.channels();
        const size_t read = self->readPosition.load(std::memory_order_relaxed);
        const size_t available = self->writePosition.load(std::memory_order_acquire) - read;
        const size_t taken = available < wanted ? available : wanted;
        for (size_t i = 0; i < taken; ++i) out[i] = self->ring[(read + i) & self->mask];
        for (size_t i = taken; i < wanted; ++i) out[i] = 0;  // an underrun plays silence
        const float target = self->gain.load(std::memory_order_relaxed);
        // The first buffer starts at the target gain, having no earlier one to glide from.
        glideGain(out, frames, self->decoder.channels(), self->appliedGain < 0.0f ? target : self->appliedGain,
                  target);
        self->appliedGain = target;
        self->readPosition.store(read + taken, std::memory_order_release);
        return 0;
    }
};

tRtMusicPlayer::tRtMusicPlayer() {
    snd_lib_error_set_handler(silenceAlsa);
    // The library's own order of back ends, each asked quietly: probing a missing sound server
    // is not worth a line on stderr.
    std::vector<RtAudio::Api> apis;
    RtAudio::getCompiledApi(apis);
    // The first back end with a device is kept. If none has one, `output` stays null and play()
    // returns -1.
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

tRtMusicPlayer::~tRtMusicPlayer() { stop(currentId); }

int tRtMusicPlayer::play(const std::string& location, bool loop) {
    stop(currentId);
    if (!output) return -1;
    auto channel = std::make_unique<tChannel>(gain);
    channel->loop = loop;
    std::string error = "cannot be read";
    const std::optional<std::string> bytes = readStream(location);
    if (!bytes || !channel->decoder.open(*bytes, error)) {
        std::fprintf(stderr, "veldrane: music \"%s\" %s; playing nothing\n", location.c_str(), error.c_str());
        return -1;
    }
    channel->allocateRing();
    std::vector<int16_t> scratch(size_t(kFeedFrames) * channel->decoder.channels());
    // Filled before the stream starts, so the first callback finds samples, and before the feeder
    // exists, so the ring has one producer at a time.
    const bool more = channel->fill(scratch);
    try {
        RtAudio::StreamParameters parameters;
        parameters.deviceId = output->getDefaultOutputDevice();
        parameters.nChannels = unsigned(channel->decoder.channels());
        unsigned frames = kDeviceFrames;
        output->openStream(&parameters, nullptr, RTAUDIO_SINT16, unsigned(channel->decoder.sampleRate()), &frames,
                           &tChannel::callback, channel.get());
        output->startStream();
    } catch (const RtAudioError&) {
        // Starting can fail after opening worked; the stream must be closed because it points to
        // the channel freed on return.
        if (output->isStreamOpen()) output->closeStream();
        return -1;
    }
    // Not started when the whole piece already fitted in the ring. The raw pointer outlives the
    // move below, which hands over ownership without moving the channel.
    if (more) channel->feeder = std::thread([c = channel.get()] { c->runFeeder(); });
    current = std::move(channel);
    currentId = nextId++;
    return currentId;
}

// An id from an earlier play() does nothing here, so it cannot stop newer music.
void tRtMusicPlayer::stop(int channel) {
    if (channel < 0 || channel != currentId || !current) return;
    try {
        if (output->isStreamRunning()) output->abortStream();
        if (output->isStreamOpen()) output->closeStream();
    } catch (const RtAudioError&) {
    }
    current->feeding = false;
    // Joined before the reset, since destroying a thread that is still joinable ends the program.
    if (current->feeder.joinable()) current->feeder.join();
    current.reset();
    currentId = -1;
}

void tRtMusicPlayer::setVolume(float newLevel) {
    // Kept within 0 to 1 so that scaled samples stay in the 16-bit range.
    level = std::clamp(newLevel, 0.0f, 1.0f);
    updateGain();
}

void tRtMusicPlayer::setMuted(bool newMuted) {
    muted = newMuted;
    updateGain();
}

void tRtMusicPlayer::updateGain() {
    // Relaxed is enough, as no other data depends on this value. Level 0.5 unmuted stores 0.25;
    // muting stores 0 but leaves `level` for later.
    gain.store(musicGain(level, muted), std::memory_order_relaxed);
}
