// Looping Ogg Vorbis decoding on a short stream encoded here, and the silent music paths.
#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>
#include <cmath>
#include "platform/audio/OggLoopDecoder.h"
#include "platform/audio/RtMusicPlayer.h"

namespace {

// About a third of a second of a rising tone, mono, as a complete Ogg Vorbis file.
std::string encodeTone(int channels = 1, long rate = 22050, int frames = 7000) {
    vorbis_info info;
    vorbis_info_init(&info);
    // Quality-based variable bitrate at 0.3. The dsp state set up below works from this info, so
    // it has to be filled in first.
    EXPECT_EQ(vorbis_encode_init_vbr(&info, channels, rate, 0.3f), 0);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    std::string out;
    auto writePage = [&out](const ogg_page& page) {
        out.append(reinterpret_cast<const char*>(page.header), size_t(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), size_t(page.body_len));
    };
    ogg_packet header, commentPacket, codePacket;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codePacket);
    // A decoder needs these three header packets, in this order, before any audio. Flushing them
    // out at once puts the first audio packet on a page of its own.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codePacket);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) writePage(page);

    float** buffer = vorbis_analysis_buffer(&dsp, frames);
    // The pitch keeps rising, so a loop that resumes at the wrong sample does not match by chance.
    // The one-radian shift per channel makes swapped channels show up too.
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            buffer[c][i] = 0.5f * std::sin(float(i) * (0.02f + float(i) * 2e-6f) + float(c));
    vorbis_analysis_wrote(&dsp, frames);
    // Writing zero frames marks the end of the input. Without it the encoder would hold back the
    // tail and set no end-of-stream flag on the last packet.
    vorbis_analysis_wrote(&dsp, 0);
    ogg_packet packet;
    bool ended = false;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            // Gives a page only once enough data has gathered, or at the end of the stream;
            // packets stay queued in between.
            while (!ended && ogg_stream_pageout(&stream, &page)) {
                writePage(page);
                ended = ogg_page_eos(&page);
            }
        }
    }
    while (ogg_stream_flush(&stream, &page)) writePage(page);
    ogg_stream_clear(&stream);
    // The block and the dsp state go before the info they were set up from.
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

std::vector<int16_t> decodeOnce(const std::string& bytes) {
    tOggLoopDecoder decoder;
    std::string error;
    EXPECT_TRUE(decoder.open(bytes, error)) << error;
    // Reads count frames, while the buffer holds interleaved samples: 4096 stereo frames need 8192
    // entries.
    std::vector<int16_t> all, chunk(4096 * size_t(decoder.channels()));
    while (const int frames = decoder.read(chunk.data(), 4096, false))
        all.insert(all.end(), chunk.begin(), chunk.begin() + ptrdiff_t(frames) * decoder.channels());
    return all;
}

TEST(OggLoopDecoderTest, LoopingRepeatsTheStreamSampleForSample) {
    for (int channels : {1, 2}) {
        SCOPED_TRACE(std::to_string(channels) + " channels");
        const std::string bytes = encodeTone(channels);
        const std::vector<int16_t> once = decodeOnce(bytes);
        ASSERT_GT(once.size(), 6000u * channels);

        tOggLoopDecoder decoder;
        std::string error;
        ASSERT_TRUE(decoder.open(bytes, error));
        EXPECT_EQ(decoder.channels(), channels);
        EXPECT_EQ(decoder.sampleRate(), 22050);
        // Odd-sized reads so the loop point falls inside a read, more than twice round.
        const size_t wanted = once.size() * 5 / 2;
        std::vector<int16_t> looped;
        std::vector<int16_t> chunk(777 * size_t(channels));
        while (looped.size() < wanted) {
            // With 7000 frames in the stream, nine reads cover 6993; the tenth takes the last 7
            // and then 770 from the start, and must still come back full.
            const int frames = decoder.read(chunk.data(), 777, true);
            ASSERT_EQ(frames, 777);
            looped.insert(looped.end(), chunk.begin(), chunk.end());
        }
        size_t mismatches = 0;
        // Counted rather than expected one by one, so a slipped loop gives one failure instead of
        // thousands.
        for (size_t i = 0; i < looped.size(); ++i) mismatches += looped[i] != once[i % once.size()];
        EXPECT_EQ(mismatches, 0u);
    }
}

TEST(OggLoopDecoderTest, WithoutLoopingTheStreamEnds) {
    const std::string bytes = encodeTone();
    const size_t total = decodeOnce(bytes).size();
    tOggLoopDecoder decoder;
    std::string error;
    ASSERT_TRUE(decoder.open(bytes, error));
    std::vector<int16_t> chunk(total + 100);
    // Mono, so samples and frames are the same number. Asking for 100 more than there are must
    // give a short count.
    EXPECT_EQ(size_t(decoder.read(chunk.data(), int(total) + 100, false)), total);
    EXPECT_EQ(decoder.read(chunk.data(), 100, false), 0);
}

TEST(OggLoopDecoderTest, RejectsWhatIsNotOggVorbis) {
    const std::string bytes = encodeTone();
    // Only the capture pattern, a real file cut inside its first page, and nothing at all.
    for (const std::string& bad : {std::string("OggS but nothing else"), bytes.substr(0, 40), std::string()}) {
        tOggLoopDecoder decoder;
        std::string error;
        EXPECT_FALSE(decoder.open(bad, error));
        EXPECT_FALSE(error.empty());
        int16_t sample = 0;
        // Looping is asked for on purpose: with no stream to rewind, the read must return 0 rather
        // than go round forever.
        EXPECT_EQ(decoder.read(&sample, 1, true), 0);
    }
}

TEST(MusicPlayerTest, MusicThatCannotPlayGivesNoChannel) {
    tRtMusicPlayer player;  // with or without a sound device
    testing::internal::CaptureStderr();
    EXPECT_EQ(player.play("music/none.ogg", true), -1);
    testing::internal::GetCapturedStderr();
    // Neither -1, the result of the failed play, nor a channel never handed out here may upset the
    // player.
    player.stop(-1);
    player.stop(12);
}

}  // namespace
