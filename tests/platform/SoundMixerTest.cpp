// The mix of music and effects: each at its own level, gliding over a buffer, several effects at
// once, an effect's end, mute, and clips taken at another rate or channel count.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "platform/audio/SoundMixer.h"
#include "platform/audio/RtMusicPlayer.h"

namespace {

constexpr long kRate = 1000;  // clips at this rate play sample for sample

using Samples = std::vector<int16_t>;

// `frames` stereo frames of the same music sample, mixed.
Samples mixed(tSoundMixer& mixer, std::size_t frames, int16_t music = 0) {
    Samples out(frames * tSoundMixer::kChannels, music);
    mixer.mix(out.data(), frames);
    return out;
}

// The left channel of stereo frames: the effects are the same on both sides.
Samples left(const Samples& stereo) {
    Samples mono;
    for (std::size_t i = 0; i < stereo.size(); i += 2) mono.push_back(stereo[i]);
    return mono;
}

TEST(SoundMixerTest, TheMusicGlidesToItsNewLevelAcrossOneBufferAndMutesToExactSilence) {
    struct Case {
        float before, after;
        bool muted;
        Samples expected;  // four frames of music at 1000 / -1000, after the change
    };
    const Case cases[] = {
        {1.0f, 1.0f, false, {1000, -1000, 1000, -1000, 1000, -1000, 1000, -1000}},
        {1.0f, 0.0f, false, {1000, -1000, 750, -750, 500, -500, 250, -250}},
        {0.0f, std::sqrt(0.5f), false, {0, 0, 125, -125, 250, -250, 375, -375}},  // level squared: gain 0.5
        {1.0f, 1.0f, true, {1000, -1000, 750, -750, 500, -500, 250, -250}},
        {0.0f, 0.0f, false, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        tSoundMixer mixer(kRate);
        mixer.setMusicVolume(c.before);
        mixed(mixer, 4, 1000);  // the first buffer sets where the glide starts
        mixer.setMusicVolume(c.after);
        mixer.setMuted(c.muted);
        Samples out{1000, -1000, 1000, -1000, 1000, -1000, 1000, -1000};
        mixer.mix(out.data(), 4);
        EXPECT_EQ(out, c.expected) << c.before << " to " << c.after << (c.muted ? " muted" : "");
        // The next buffer holds the new level throughout.
        EXPECT_EQ(mixed(mixer, 2, 1000), Samples(4, int16_t(std::lround(1000 * musicGain(c.after, c.muted)))));
    }
}

TEST(SoundMixerTest, EffectsAddOverTheMusicAtTheirOwnLevelSeveralAtOnceUntilEachEnds) {
    const Samples shortClip{100, 200, 300}, longClip{1000, 1000, 1000, 1000, 1000};
    struct Case {
        const char* what;
        float music, effects;
        std::vector<int> started;  // 0: the short clip, 1: the long one
        Samples expected;          // left channel of six frames over music at 10
    };
    const Case cases[] = {
        {"none", 1.0f, 1.0f, {}, {10, 10, 10, 10, 10, 10}},
        {"one, then its end", 1.0f, 1.0f, {0}, {110, 210, 310, 10, 10, 10}},
        {"two together", 1.0f, 1.0f, {0, 1}, {1110, 1210, 1310, 1010, 1010, 10}},
        {"the same twice", 1.0f, 1.0f, {0, 0}, {210, 410, 610, 10, 10, 10}},
        {"effects at half the level", 1.0f, 0.5f, {0}, {35, 60, 85, 10, 10, 10}},
        {"music off, effects on", 0.0f, 1.0f, {1}, {1000, 1000, 1000, 1000, 1000, 0}},
        {"effects off, music on", 1.0f, 0.0f, {0, 1}, {10, 10, 10, 10, 10, 10}},
    };
    for (const Case& c : cases) {
        tSoundMixer mixer(kRate);
        ASSERT_EQ(mixer.addClip(shortClip.data(), shortClip.size(), 1, kRate), 0);
        ASSERT_EQ(mixer.addClip(longClip.data(), longClip.size(), 1, kRate), 1);
        mixer.setMusicVolume(c.music);
        mixer.setEffectsVolume(c.effects);
        for (int clip : c.started) mixer.play(clip);
        EXPECT_EQ(left(mixed(mixer, 6, 10)), c.expected) << c.what;
        EXPECT_EQ(mixer.voicesPlaying(), 0) << c.what;
    }
}

TEST(SoundMixerTest, MuteSilencesMusicAndEffectsAndTheyComeBackAtTheirLevels) {
    tSoundMixer mixer(kRate);
    const Samples clip(40, 1000);
    ASSERT_EQ(mixer.addClip(clip.data(), clip.size(), 1, kRate), 0);
    mixer.setEffectsVolume(0.5f);
    mixer.setMuted(true);
    mixed(mixer, 1, 100);  // muted from the start: no glide down from full level
    mixer.play(0);
    EXPECT_EQ(mixed(mixer, 4, 100), Samples(8, 0));
    EXPECT_EQ(mixer.voicesPlaying(), 1);  // muted, not stopped: it plays on unheard
    mixer.setMuted(false);
    mixed(mixer, 4, 100);  // the glide back up
    EXPECT_EQ(left(mixed(mixer, 2, 100)), (Samples{350, 350}));
}

TEST(SoundMixerTest, AStartBeyondTheVoicesReplacesTheOldestAndTheSumIsHeldToSixteenBits) {
    tSoundMixer mixer(kRate);
    Samples loud(100, 20000), quiet(100, 1);
    ASSERT_EQ(mixer.addClip(loud.data(), loud.size(), 1, kRate), 0);
    ASSERT_EQ(mixer.addClip(quiet.data(), quiet.size(), 1, kRate), 1);
    mixer.play(0);
    mixer.play(0);
    EXPECT_EQ(left(mixed(mixer, 1, -5)), (Samples{32767}));
    for (int i = 0; i < tSoundMixer::kVoices - 1; ++i) mixer.play(1);  // the first loud voice is the oldest
    EXPECT_EQ(left(mixed(mixer, 1)), (Samples{20000 + tSoundMixer::kVoices - 1}));
    EXPECT_EQ(mixer.voicesPlaying(), tSoundMixer::kVoices);
}

TEST(SoundMixerTest, ClipsAreTakenToMonoAtTheOutputRateAndBadOnesRefused) {
    tSoundMixer mixer(kRate);
    const Samples stereo{100, 300, -100, -300};   // two frames
    const Samples halfRate{0, 1000, 0};           // at 500 Hz: twice as long, interpolated
    ASSERT_EQ(mixer.addClip(stereo.data(), 2, 2, kRate), 0);
    ASSERT_EQ(mixer.addClip(halfRate.data(), 3, 1, kRate / 2), 1);
    EXPECT_EQ(mixer.addClip(stereo.data(), 0, 2, kRate), -1);
    EXPECT_EQ(mixer.addClip(nullptr, 4, 1, kRate), -1);
    EXPECT_EQ(mixer.addClip(stereo.data(), 2, 0, kRate), -1);
    mixer.play(0);
    EXPECT_EQ(left(mixed(mixer, 3)), (Samples{200, -200, 0}));
    mixer.play(1);
    EXPECT_EQ(left(mixed(mixer, 7)), (Samples{0, 500, 1000, 500, 0, 0, 0}));
    mixer.play(7);  // no such clip
    mixer.play(-1);
    EXPECT_EQ(left(mixed(mixer, 1)), (Samples{0}));
    for (int i = 2; i < tSoundMixer::kClips; ++i) ASSERT_EQ(mixer.addClip(stereo.data(), 2, 2, kRate), i);
    EXPECT_EQ(mixer.addClip(stereo.data(), 2, 2, kRate), -1);  // no room left
}

TEST(SoundMixerTest, AnEffectThatCannotBeLoadedGivesNoHandle) {
    tRtMusicPlayer player;  // with or without a sound device
    testing::internal::CaptureStderr();
    EXPECT_EQ(player.loadEffect("sound/none.ogg"), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // absent is quiet: it may arrive later
    player.playEffect(-1);
    player.playEffect(3);
}

}  // namespace
