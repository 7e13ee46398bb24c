// libpng decoding with explicit transforms, so pure black stays exactly black for the mask.
#include "platform/image/PngImage.h"
#include <png.h>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include "stream/Streams.h"

namespace {

// Turns PNG bytes held in memory into 8-bit RGBA pixels, can make pure black transparent, and
// writes RGBA pixels out as a PNG. readImagePixels chains the steps: it reads the stream, passes
// the bytes to decodePng, and runs applyBlackMask only when a mask is asked for and the picture
// brings no transparency of its own. decodePng fills `black` only for 16-bit pictures without
// alpha, and the mask prefers it to the rounded colours. A libpng failure jumps from reportError
// back to the setjmp in decodePng, so callers see an empty result and a reason in `error`.
struct tReadCursor {
    const std::string* bytes;
    size_t offset;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* cursor = static_cast<tReadCursor*>(png_get_io_ptr(png));
    // A read callback has no return value to report a short read with; png_error does not return,
    // so the copy below never runs past the end.
    if (cursor->offset + length > cursor->bytes->size()) png_error(png, "file is truncated");
    std::memcpy(out, cursor->bytes->data() + cursor->offset, length);
    cursor->offset += length;
}

// libpng requires that an error handler never returns. The message is copied into the caller's
// string before the jump.
void reportError(png_structp png, png_const_charp message) {
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    *error = message;
    png_longjmp(png, 1);
}

// Given a null handler instead, libpng would print its warnings to stderr.
void ignoreWarning(png_structp, png_const_charp) {}

}  // namespace

std::optional<tPixels> decodePng(const std::string& bytes, std::string& error) {
    // The length is tested first because png_sig_cmp reads eight bytes.
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0) {
        error = "not a PNG file";
        return std::nullopt;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, reportError, ignoreWarning);
    if (!png) {
        error = "out of memory";
        return std::nullopt;
    }
    png_infop info = png_create_info_struct(png);
    tReadCursor cursor{&bytes, 0};
    // A longjmp runs no destructors, and objects changed between setjmp and it are indeterminate
    // after it: everything that owns memory is made here, before setjmp, and never reassigned.
    auto result = std::make_unique<tPixels>();
    auto rows = std::make_unique<std::vector<png_bytep>>();
    auto samples = std::make_unique<std::vector<uint8_t>>();
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = "out of memory";
        return std::nullopt;
    }
    if (setjmp(png_jmpbuf(png)) != 0) {
        // libpng's message is already in `error`; destroying the structs clears `info`.
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    png_set_read_fn(png, &cursor, readFromMemory);
    // A damaged header can claim a picture of terabytes; refuse it before allocating its rows.
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    png_read_info(png, info);
    const png_byte colorType = png_get_color_type(png, info);
    // A tRNS chunk counts as alpha too: png_set_expand turns it into a full alpha channel.
    result->hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS);
    // 16-bit pictures without alpha are read whole: the mask needs their exact values.
    const bool wide = png_get_bit_depth(png, info) == 16 && !result->hasAlpha;
    png_set_expand(png);
    if (!wide) png_set_strip_16(png);
    if (!(colorType & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
    // The filler is opaque at either depth. From here each pixel has four samples, which the row
    // offsets below rely on.
    if (!result->hasAlpha) png_set_add_alpha(png, 0xFFFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    result->width = int(png_get_image_width(png, info));
    result->height = int(png_get_image_height(png, info));
    const size_t pixelCount = size_t(result->width) * result->height;
    const size_t sampleBytes = wide ? 2 : 1;
    std::vector<uint8_t>& target = wide ? *samples : result->rgba;
    target.resize(pixelCount * 4 * sampleBytes);
    rows->resize(result->height);
    for (int y = 0; y < result->height; ++y)
        (*rows)[y] = target.data() + size_t(y) * result->width * 4 * sampleBytes;
    png_read_image(png, rows->data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    if (wide) {
        // Big-endian samples, rounded to 8 bits only after blackness is known.
        result->rgba.resize(pixelCount * 4);
        result->black.resize(pixelCount);
        for (size_t i = 0; i < pixelCount; ++i) {
            bool black = true;
            for (size_t c = 0; c < 4; ++c) {
                // A sample of 1 rounds to (255 + 32767) / 65535 = 0, so the pixel may look black
                // in `rgba` while `black` says it is not.
                const unsigned value = unsigned((*samples)[(i * 4 + c) * 2]) << 8 | (*samples)[(i * 4 + c) * 2 + 1];
                if (c < 3 && value != 0) black = false;
                result->rgba[i * 4 + c] = uint8_t((value * 255 + 32767) / 65535);
            }
            result->black[i] = black;
        }
    }
    return std::move(*result);
}

// Black pixels become transparent but take the average colour of their non-black neighbours, so
// smoothed sampling does not blend a dark fringe into the edges. Other pixels become opaque.
void applyBlackMask(tPixels& pixels) {
    const int w = pixels.width, h = pixels.height;
    // Neighbours are read from this copy; read in place, colours already filled in would spread
    // from pixel to pixel.
    const std::vector<uint8_t> source = pixels.rgba;
    const bool exact = pixels.black.size() == size_t(w) * h;
    auto isBlack = [&](int x, int y) {
        if (exact) return bool(pixels.black[size_t(y) * w + x]);
        const uint8_t* p = &source[(size_t(y) * w + x) * 4];
        return p[0] == 0 && p[1] == 0 && p[2] == 0;
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* out = &pixels.rgba[(size_t(y) * w + x) * 4];
            if (!isBlack(x, y)) {
                out[3] = 255;
                continue;
            }
            int sum[3] = {0, 0, 0}, count = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= w || ny >= h || isBlack(nx, ny)) continue;
                    const uint8_t* n = &source[(size_t(ny) * w + nx) * 4];
                    for (int c = 0; c < 3; ++c) sum[c] += n[c];
                    ++count;
                }
            }
            // Rounds to nearest: neighbours of 10 and 13 give (23 + 1) / 2 = 12. With no non-black
            // neighbour the colour stays black.
            for (int c = 0; c < 3; ++c) out[c] = count ? uint8_t((sum[c] + count / 2) / count) : 0;
            out[3] = 0;
        }
    }
}

std::optional<tPixels> readImagePixels(const std::string& location, bool masked, std::string& error) {
    const std::optional<std::string> bytes = readStream(location);
    if (!bytes) {
        error = "cannot be read";
        return std::nullopt;
    }
    std::optional<tPixels> pixels = decodePng(*bytes, error);
    if (pixels && masked && !pixels->hasAlpha) applyBlackMask(*pixels);
    return pixels;
}

// The row stride of 0 means tightly packed rows, so `rgba` must hold width * height * 4 bytes, top
// row first.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}
