// Animated GIF pictures: a palette chosen by giflib's quantizer, each pixel mapped to its nearest
// colour, later frames written as the rectangle that changed with the unchanged pixels transparent.
#include "platform/image/GifAnimation.h"

#include <gif_lib.h>
#include <algorithm>
#include <array>
#include <cstring>

namespace {

// One short of the 256 entries a GIF colour table can hold: indexOf searches only below the
// palette's count, so no picture pixel ever gets the transparent index.
constexpr int kColours = 255;              // the palette; index 255 is transparent
constexpr GifByteType kTransparent = 255;

struct tPalette {
    std::array<GifColorType, 256> colours{};
    int count = 0;
    // One slot for each of the 32768 cells, -1 until asked for. The first colour to reach a cell
    // decides for the whole cell: (200, 100, 50) and (207, 103, 55) both land in slot 25 * 1024 +
    // 12 * 32 + 6 = 25990 and get the same index.
    std::vector<int16_t> nearest = std::vector<int16_t>(1 << 15, -1);  // by 5 bits a channel

    GifByteType indexOf(uint8_t r, uint8_t g, uint8_t b) {
        // A reference, so the search below fills the slot as it goes.
        int16_t& found = nearest[(r >> 3) << 10 | (g >> 3) << 5 | (b >> 3)];
        if (found >= 0) return static_cast<GifByteType>(found);
        long best = -1;
        for (int k = 0; k < count; ++k) {
            const long dr = long(colours[k].Red) - r, dg = long(colours[k].Green) - g, db = long(colours[k].Blue) - b;
            // Squared distance with green weighted most and blue least. The strict comparison
            // keeps the lower index on a tie.
            const long d = dr * dr * 3 + dg * dg * 4 + db * db * 2;
            if (best < 0 || d < best) {
                best = d;
                found = static_cast<int16_t>(k);
            }
        }
        return static_cast<GifByteType>(found < 0 ? 0 : found);
    }
};

// GifErrorString returns null for a code it does not know; the number is shown then.
std::string gifError(int code) {
    const char* text = GifErrorString(code);
    return text ? text : "giflib error " + std::to_string(code);
}

}  // namespace

bool writeAnimatedGif(const std::string& path, int width, int height, const std::vector<tGifFrame>& frames,
                      std::string& error) {
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    // GIF stores width and height in 16 bits, hence the upper limit.
    if (frames.empty() || width <= 0 || height <= 0 || width > 65535 || height > 65535) {
        error = "no frames to write";
        return false;
    }
    // Checked before the file is opened, so a bad frame leaves an existing file untouched, and the
    // pixel loops below can index without bounds checks.
    for (const tGifFrame& f : frames)
        if (f.rgba.size() != pixels * 4) {
            error = "a frame of another size";
            return false;
        }
    // The palette from the first and the last frame together: the map at the present and in the
    // far past, which between them hold every colour the sweep shows.
    tPalette palette;
    {
        // A lone frame is sampled once, not as both first and last.
        const std::size_t samples = frames.size() > 1 ? 2 : 1;
        std::vector<GifByteType> red(pixels * samples), green(pixels * samples), blue(pixels * samples);
        for (std::size_t s = 0; s < samples; ++s) {
            const std::vector<uint8_t>& rgba = (s == 0 ? frames.front() : frames.back()).rgba;
            for (std::size_t i = 0; i < pixels; ++i) {
                red[s * pixels + i] = rgba[i * 4];
                green[s * pixels + i] = rgba[i * 4 + 1];
                blue[s * pixels + i] = rgba[i * 4 + 2];
            }
        }
        std::vector<GifByteType> mapped(pixels * samples);
        int size = 256;
        // The samples are stacked as one tall picture: two 640x480 frames go in as 640x960. The
        // mapping it returns is not used, since frames in between need indices too; indexOf serves
        // them all.
        if (GifQuantizeBuffer(unsigned(width), unsigned(height * int(samples)), &size, red.data(), green.data(),
                              blue.data(), mapped.data(), palette.colours.data()) == GIF_ERROR) {
            error = "the palette could not be chosen";
            return false;
        }
        // When the quantizer fills all 256 entries, the last is left out of the search and its
        // pixels go to the nearest of the others.
        palette.count = std::min(size, kColours);
    }
    ColorMapObject* map = GifMakeMapObject(256, palette.colours.data());
    int code = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &code);
    if (!gif || !map) {
        GifFreeMapObject(map);
        error = "cannot write " + path + ": " + gifError(code);
        return false;
    }
    // Set before the screen descriptor, because giflib writes the version stamp along with it.
    EGifSetGifVersion(gif, true);  // the loop and the frames' delays are GIF89a
    bool ok = EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_OK;
    // giflib made its own copy for the screen descriptor.
    GifFreeMapObject(map);
    // Looping for ever: the application extension browsers read.
    const GifByteType loop[] = {1, 0, 0};
    ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK && EGifPutExtensionBlock(gif, 3, loop) == GIF_OK &&
         EGifPutExtensionTrailer(gif) == GIF_OK;
    // Frames are compared as palette indices, so a colour shift that stays on the same index
    // counts as unchanged.
    std::vector<GifByteType> previous(pixels), now(pixels), row;
    for (std::size_t k = 0; ok && k < frames.size(); ++k) {
        const std::vector<uint8_t>& rgba = frames[k].rgba;
        for (std::size_t i = 0; i < pixels; ++i) now[i] = palette.indexOf(rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2]);
        // The rectangle that changed (the whole picture first); a frame where nothing did is one
        // transparent pixel that holds the picture for its delay.
        int left = 0, top = 0, right = width - 1, bottom = height - 1;
        if (k > 0) {
            // Inside out, so the first changed pixel sets all four sides. Changes at (3, 5) and
            // (7, 2) give columns 3 to 7 and rows 2 to 5, a 5x4 rectangle.
            left = width, top = height, right = -1, bottom = -1;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    if (now[std::size_t(y) * std::size_t(width) + std::size_t(x)] !=
                        previous[std::size_t(y) * std::size_t(width) + std::size_t(x)]) {
                        left = std::min(left, x), right = std::max(right, x);
                        top = std::min(top, y), bottom = std::max(bottom, y);
                    }
            if (right < 0) left = top = right = bottom = 0;
        }
        GraphicsControlBlock control{};
        // Each frame stays on screen under the next, which is what the transparent pixels let
        // through.
        control.DisposalMode = DISPOSE_DO_NOT;
        control.UserInputFlag = false;
        control.DelayTime = frames[k].delayCs;
        control.TransparentColor = k == 0 ? NO_TRANSPARENT_COLOR : kTransparent;
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        // The control block applies to the image that follows it, so it goes first.
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK &&
             EGifPutImageDesc(gif, left, top, right - left + 1, bottom - top + 1, false, nullptr) == GIF_OK;
        row.resize(std::size_t(right - left + 1));
        for (int y = top; ok && y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                const std::size_t at = std::size_t(y) * std::size_t(width) + std::size_t(x);
                row[std::size_t(x - left)] = k > 0 && now[at] == previous[at] ? kTransparent : now[at];
            }
            ok = EGifPutLine(gif, row.data(), int(row.size())) == GIF_OK;
        }
        // The old buffer becomes scratch space; the next frame overwrites all of it.
        std::swap(previous, now);
    }
    // Read before closing, which frees gif.
    if (!ok) code = gif->Error;
    int closeCode = 0;
    // The file is closed whether or not writing succeeded, but a close error is reported only when
    // nothing failed earlier.
    if (EGifCloseFile(gif, &closeCode) == GIF_ERROR && ok) {
        ok = false;
        code = closeCode;
    }
    if (!ok) error = "cannot write " + path + ": " + gifError(code);
    return ok;
}
