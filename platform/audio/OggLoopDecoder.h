// Ogg Vorbis decoding from memory into 16-bit frames, starting over at the end when looping.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vorbis/vorbisfile.h>

class tOggLoopDecoder {
public:
    tOggLoopDecoder() = default;
    tOggLoopDecoder(const tOggLoopDecoder&) = delete;
    tOggLoopDecoder& operator=(const tOggLoopDecoder&) = delete;
    ~tOggLoopDecoder();

    // Takes the whole file; false with a reason when it is not Ogg Vorbis.
    bool open(std::string bytes, std::string& error);
    int channels() const { return channelCount; }
    long sampleRate() const { return rate; }

    // Fills up to `frames` interleaved frames. Returns the frames written: fewer only at the end
    // of a stream that does not loop, or when the stream cannot be decoded further.
    int read(int16_t* out, int frames, bool loop);

private:
    static size_t readCallback(void* destination, size_t size, size_t count, void* source);
    static int seekCallback(void* source, ogg_int64_t offset, int whence);
    static long tellCallback(void* source);

    std::string data;
    size_t position = 0;
    OggVorbis_File file{};
    bool opened = false;
    int channelCount = 0;
    long rate = 0;
};
