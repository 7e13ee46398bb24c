// The mixer's buffer: music and effects summed in float, each with its gain gliding across the
// buffer from the last buffer's, and the sum held to the 16-bit range.
#include "platform/audio/SoundMixer.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include "platform/api/MusicPlayer.h"
#include "platform/audio/OggLoopDecoder.h"
#include "stream/Streams.h"

// Adds sound effects to the music already in the output buffer, dividing the work between the
// game's thread and the audio callback. loadClip decodes an effect and addClip converts it, then
// publishes it by raising the clip count. play only queues a handle; mix first turns queued
// handles into voices, so an effect starts at the beginning of a buffer. The setters store target
// gains in atomics, which mix reads once per buffer. Voices and applied gains are touched by the
// mixing side alone, and a published clip is not changed again, so neither needs a lock. An output
// rate of zero or less becomes 44100.
tSoundMixer::tSoundMixer(long outputRate) : rate_(outputRate > 0 ? outputRate : 44100) {}

int tSoundMixer::addClip(const int16_t* samples, std::size_t frames, int channels, long rate) {
    const int index = clipCount_.load(std::memory_order_relaxed);
    if (index >= kClips || !samples || frames == 0 || channels < 1 || rate < 1) return -1;
    // Mono first, then linear interpolation to the output's rate: effects are short and soft, and
    // this happens once per effect, never in the callback.
    std::vector<float> mono(frames);
    for (std::size_t f = 0; f < frames; ++f) {
        float sum = 0.0f;
        for (int c = 0; c < channels; ++c) sum += float(samples[f * std::size_t(channels) + std::size_t(c)]);
        // Averaging, unlike adding, keeps the result in the 16-bit range: 30000 and 10000 give
        // 20000.
        mono[f] = sum / float(channels);
    }
    // Input frames passed per output frame: 22050 Hz into 44100 gives 0.5, so 1000 frames become
    // 2000.
    const double step = double(rate) / double(rate_);
    // At least one frame, because mix reads a voice's sample before it checks for the clip's end.
    const std::size_t length = std::max<std::size_t>(1, std::size_t(double(frames) / step));
    std::vector<int16_t>& clip = clips_[std::size_t(index)];
    clip.resize(length);
    for (std::size_t i = 0; i < length; ++i) {
        const double at = double(i) * step;
        const std::size_t below = std::min(frames - 1, std::size_t(at));
        // Past the last input frame there is nothing to blend with, so that frame is repeated.
        const std::size_t above = std::min(frames - 1, below + 1);
        const double part = at - double(below);
        clip[i] = int16_t(std::lround(mono[below] * (1.0 - part) + mono[above] * part));
    }
    // This must follow the last write to the clip: the release pairs with mix's acquire, so a
    // counted clip is a finished one.
    clipCount_.store(index + 1, std::memory_order_release);
    return index;
}

void tSoundMixer::play(int clip) {
    if (clip < 0 || clip >= clipCount_.load(std::memory_order_relaxed)) return;
    const unsigned write = requestWrite_.load(std::memory_order_relaxed);
    // A full queue means the callback has not run for a while: the start is dropped, not queued late.
    if (write - requestRead_.load(std::memory_order_acquire) >= unsigned(kRequests)) return;
    // The slot is filled before the position moves, so startWaiting cannot read a stale handle.
    requests_[write % kRequests] = clip;
    requestWrite_.store(write + 1, std::memory_order_release);
}

void tSoundMixer::setMusicVolume(float level) {
    musicLevel_ = std::clamp(level, 0.0f, 1.0f);
    updateGains();
}

void tSoundMixer::setEffectsVolume(float level) {
    effectsLevel_ = std::clamp(level, 0.0f, 1.0f);
    updateGains();
}

void tSoundMixer::setMuted(bool muted) {
    // The levels are kept apart from the mute, so unmuting brings both back unchanged.
    muted_ = muted;
    updateGains();
}

void tSoundMixer::updateGains() {
    musicGain_.store(musicGain(musicLevel_, muted_), std::memory_order_relaxed);
    effectsGain_.store(musicGain(effectsLevel_, muted_), std::memory_order_relaxed);
}

void tSoundMixer::startWaiting() {
    const unsigned write = requestWrite_.load(std::memory_order_acquire);
    for (unsigned read = requestRead_.load(std::memory_order_relaxed); read != write; ++read) {
        tVoice* voice = &voices_[0];
        for (tVoice& candidate : voices_) {
            if (candidate.clip < 0) {
                voice = &candidate;
                break;
            }
            // With no free voice, the lowest start number marks the oldest, which is cut off.
            if (candidate.started < voice->started) voice = &candidate;
        }
        *voice = tVoice{requests_[read % kRequests], 0, ++starts_};
    }
    // Released only after the handles are copied out, since play may then overwrite their slots.
    requestRead_.store(write, std::memory_order_release);
}

void tSoundMixer::mix(int16_t* out, std::size_t frames) {
    startWaiting();
    // Read after startWaiting, whose acquire also makes visible the clips loaded before a request;
    // a voice just started is therefore not skipped.
    const int clips = clipCount_.load(std::memory_order_acquire);
    const float music = musicGain_.load(std::memory_order_relaxed);
    const float effects = effectsGain_.load(std::memory_order_relaxed);
    // Before the first buffer there is nothing to glide from, so it starts at the target.
    const float musicFrom = appliedMusic_ < 0.0f ? music : appliedMusic_;
    const float effectsFrom = appliedEffects_ < 0.0f ? effects : appliedEffects_;
    // From 1.0 to 0.5 over 1000 frames the step is -0.0005; the last frame falls one step short
    // and the next buffer starts on the target.
    const float musicStep = frames ? (music - musicFrom) / float(frames) : 0.0f;
    const float effectsStep = frames ? (effects - effectsFrom) / float(frames) : 0.0f;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        float sum = 0.0f;
        for (tVoice& voice : voices_) {
            if (voice.clip < 0 || voice.clip >= clips) continue;
            const std::vector<int16_t>& clip = clips_[std::size_t(voice.clip)];
            sum += float(clip[voice.position]);
            if (++voice.position >= clip.size()) voice.clip = -1;
        }
        const float musicGainNow = musicFrom + musicStep * float(frame);
        const float effect = sum * (effectsFrom + effectsStep * float(frame));
        for (int c = 0; c < kChannels; ++c) {
            int16_t& sample = out[frame * kChannels + std::size_t(c)];
            // Clamped before narrowing: 30000 of music plus 10000 of effects is held at 32767
            // instead of wrapping.
            sample = int16_t(std::clamp(std::lround(float(sample) * musicGainNow + effect), -32768L, 32767L));
        }
    }
    appliedMusic_ = music;
    appliedEffects_ = effects;
    int sounding = 0;
    for (const tVoice& voice : voices_) sounding += voice.clip >= 0 ? 1 : 0;
    playing_.store(sounding, std::memory_order_relaxed);
}

int tSoundMixer::voicesPlaying() const { return playing_.load(std::memory_order_relaxed); }

int loadClip(tSoundMixer& mixer, const std::string& location) {
    const std::optional<std::string> bytes = readStream(location);
    if (!bytes) return -1;
    tOggLoopDecoder decoder;
    std::string error;
    if (!decoder.open(*bytes, error)) {
        std::fprintf(stderr, "veldrane: sound \"%s\" %s; playing nothing for it\n", location.c_str(), error.c_str());
        return -1;
    }
    std::vector<int16_t> all, chunk(4096 * std::size_t(decoder.channels()));
    while (const int frames = decoder.read(chunk.data(), 4096, false))
        all.insert(all.end(), chunk.begin(), chunk.begin() + std::ptrdiff_t(frames) * decoder.channels());
    const int clip = mixer.addClip(all.data(), all.size() / std::size_t(decoder.channels()), decoder.channels(),
                                   decoder.sampleRate());
    if (clip < 0) std::fprintf(stderr, "veldrane: sound \"%s\" is empty or one too many; playing nothing for it\n",
                               location.c_str());
    return clip;
}
