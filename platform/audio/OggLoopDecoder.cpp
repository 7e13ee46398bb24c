// Vorbis from a byte buffer through callbacks: seeking must work, or the loop back to 0 fails.
#include "platform/audio/OggLoopDecoder.h"
#include <algorithm>
#include <cstdio>
#include <cstring>

// Decodes an Ogg Vorbis stream held in memory into interleaved 16-bit samples. open takes over the
// bytes and gives the Vorbis library this object as its data source, so the callbacks serve reads
// and seeks from the shared buffer and position. read then pulls frames and can wrap to the start.
// The library keeps the pointer to this object, so it must stay at the same address while a stream
// is open.
tOggLoopDecoder::~tOggLoopDecoder() {
    if (opened) ov_clear(&file);
}

size_t tOggLoopDecoder::readCallback(void* destination, size_t size, size_t count, void* source) {
    auto* self = static_cast<tOggLoopDecoder*>(source);
    const size_t wanted = size * count;
    const size_t available = std::min(wanted, self->data.size() - self->position);
    std::memcpy(destination, self->data.data() + self->position, available);
    self->position += available;
    return size ? available / size : 0;
}

int tOggLoopDecoder::seekCallback(void* source, ogg_int64_t offset, int whence) {
    auto* self = static_cast<tOggLoopDecoder*>(source);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) base = ogg_int64_t(self->position);
    if (whence == SEEK_END) base = ogg_int64_t(self->data.size());
    const ogg_int64_t target = base + offset;
    // The end itself is a valid target, since the library seeks there to learn the length.
    // Refusing anything beyond keeps the subtraction in readCallback from wrapping round.
    if (target < 0 || target > ogg_int64_t(self->data.size())) return -1;
    self->position = size_t(target);
    return 0;
}

long tOggLoopDecoder::tellCallback(void* source) { return long(static_cast<tOggLoopDecoder*>(source)->position); }

bool tOggLoopDecoder::open(std::string bytes, std::string& error) {
    // The old stream is released before its bytes are replaced and the position returns to 0.
    if (opened) ov_clear(&file);
    opened = false;
    data = std::move(bytes);
    position = 0;
    // There is no close callback: the buffer belongs to this object and outlives ov_clear.
    const ov_callbacks callbacks{readCallback, seekCallback, nullptr, tellCallback};
    if (ov_open_callbacks(this, &file, nullptr, 0, callbacks) != 0) {
        error = "not an Ogg Vorbis stream";
        return false;
    }
    opened = true;
    const vorbis_info* info = ov_info(&file, -1);
    channelCount = info ? info->channels : 0;
    rate = info ? info->rate : 0;
    // The stream stays marked as open on this failure, so the destructor or the next open still
    // releases it.
    if (channelCount < 1 || rate < 1) {
        error = "has no playable channels";
        return false;
    }
    return true;
}

int tOggLoopDecoder::read(int16_t* out, int frames, bool loop) {
    if (!opened || channelCount < 1) return 0;
    int done = 0;
    bool restarted = false;  // an empty stream must not loop for ever
    while (done < frames) {
        int section = 0;
        // One call may return less than asked, hence the loop. The offset counts samples and the
        // size bytes: 1024 stereo frames ask for 4096 bytes. The arguments 0, 2, 1 select
        // little-endian, two-byte, signed samples.
        const long bytes = ov_read(&file, reinterpret_cast<char*>(out + size_t(done) * channelCount),
                                   (frames - done) * channelCount * int(sizeof(int16_t)), 0, 2, 1, &section);
        if (bytes > 0) {
            done += int(bytes / (long(sizeof(int16_t)) * channelCount));
            restarted = false;
        } else if (bytes == OV_HOLE) {
            continue;  // a gap in the stream; decoding goes on after it
        } else if (bytes == 0 && loop && !restarted && ov_pcm_seek(&file, 0) == 0) {
            restarted = true;
        } else {
            // The end without looping, a decoding error or a failed seek all give a short count;
            // the rest of the output is left unwritten.
            break;
        }
    }
    return done;
}
