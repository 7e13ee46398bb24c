// PNG decoding and the black mask, on tiny images made here.
#include <gtest/gtest.h>
#include <zlib.h>
#include "Fixtures.h"
#include "stream/Streams.h"
#include "platform/gl/GlDrawLayer.h"
#include "platform/image/PngImage.h"

namespace {

using tRgba = std::array<uint8_t, 4>;

// The colours run row by row from the top left, and there must be width * height of them, because
// the count is not checked here.
tPixels pixelsOf(int width, int height, const std::vector<tRgba>& colours) {
    tPixels p;
    p.width = width;
    p.height = height;
    for (const tRgba& c : colours) p.rgba.insert(p.rgba.end(), c.begin(), c.end());
    return p;
}

// Four bytes per pixel, rows without padding; x and y must lie inside the picture.
tRgba at(const tPixels& p, int x, int y) {
    const uint8_t* q = &p.rgba[(size_t(y) * p.width + x) * 4];
    return {q[0], q[1], q[2], q[3]};
}

constexpr tRgba kBlack{0, 0, 0, 255};
constexpr tRgba kWhite{255, 255, 255, 255};

TEST(BlackMaskTest, BlackTakesTheAverageOfItsNonBlackNeighboursAndBecomesTransparent) {
    struct tCase {
        const char* what;
        tPixels in;
        std::vector<tRgba> out;
    };
    // Red and blue average to 127.5 per channel, which rounds up to 128. The lone pixel has no
    // neighbour to average, so the count of zero must not be divided by. The alpha of 7 turning
    // into 255 shows that the mask sets alpha on every pixel, not just on the black ones.
    const tCase cases[] = {
        {"between red and blue, rounded", pixelsOf(3, 1, {{255, 0, 0, 255}, kBlack, {0, 0, 255, 255}}),
         {{255, 0, 0, 255}, {128, 0, 128, 0}, {0, 0, 255, 255}}},
        {"a lone black pixel stays black", pixelsOf(1, 1, {kBlack}), {{0, 0, 0, 0}}},
        {"near black is colour, not mask", pixelsOf(1, 1, {{1, 0, 0, 7}}), {{1, 0, 0, 255}}},
        {"diagonal neighbours count", pixelsOf(2, 2, {kBlack, kBlack, kBlack, {10, 20, 30, 255}}),
         {{10, 20, 30, 0}, {10, 20, 30, 0}, {10, 20, 30, 0}, {10, 20, 30, 255}}},
        // The far pixel sees only black in the original, not its neighbour's new colour.
        {"averages come from the original pixels", pixelsOf(3, 1, {kBlack, kBlack, kWhite}),
         {{0, 0, 0, 0}, {255, 255, 255, 0}, kWhite}},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The mask works in place, so it gets a copy of the constant case.
        tPixels p = c.in;
        applyBlackMask(p);
        for (int i = 0; i < int(c.out.size()); ++i) EXPECT_EQ(at(p, i % p.width, i / p.width), c.out[i]) << i;
    }
}

TEST(PngImageTest, MaskAppliesOnlyToImagesWithoutAlpha) {
    registerIncbin("mask-rgb.png", encodePng(2, 1, {0, 0, 0, 90, 60, 30}, false));
    registerIncbin("mask-rgba.png", encodePng(2, 1, {0, 0, 0, 255, 90, 60, 30, 128}, true));
    const std::string rgb = "incbin::mask-rgb.png", rgba = "incbin::mask-rgba.png";
    std::string error;

    const auto masked = readImagePixels(rgb, true, error);
    ASSERT_TRUE(masked) << error;
    // hasAlpha tells what the file held: it stays false although the mask has just written alpha
    // values.
    EXPECT_FALSE(masked->hasAlpha);
    // The black pixel has one neighbour, so it takes that colour unchanged and only its alpha
    // drops to 0.
    EXPECT_EQ(at(*masked, 0, 0), (tRgba{90, 60, 30, 0}));
    EXPECT_EQ(at(*masked, 1, 0), (tRgba{90, 60, 30, 255}));

    const auto unmasked = readImagePixels(rgb, false, error);
    ASSERT_TRUE(unmasked);
    EXPECT_EQ(at(*unmasked, 0, 0), kBlack);

    const auto ownAlpha = readImagePixels(rgba, true, error);
    ASSERT_TRUE(ownAlpha);
    EXPECT_TRUE(ownAlpha->hasAlpha);
    // The mask was asked for here too, but the file's own alpha wins and black stays opaque.
    EXPECT_EQ(at(*ownAlpha, 0, 0), kBlack);
    EXPECT_EQ(at(*ownAlpha, 1, 0), (tRgba{90, 60, 30, 128}));
}

// A 16-bit PNG written by hand (libpng's simplified writer makes only 8-bit sRGB ones).
std::string encodePng16(int width, int height, int colourType, const std::vector<uint16_t>& samples) {
    // A PNG chunk is a big-endian length, the type, the body and a checksum. The length counts the
    // body alone, while the checksum covers type and body.
    auto chunk = [](const std::string& type, const std::string& body) {
        std::string out;
        for (int i = 0; i < 4; ++i) out += char(uint32_t(body.size()) >> (24 - 8 * i));
        const std::string typed = type + body;
        const uint32_t crc = uint32_t(::crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size())));
        out += typed;
        for (int i = 0; i < 4; ++i) out += char(crc >> (24 - 8 * i));
        return out;
    };
    std::string header;
    for (uint32_t side : {uint32_t(width), uint32_t(height)})
        for (int i = 0; i < 4; ++i) header += char(side >> (24 - 8 * i));
    // Bit depth, colour type, then compression, filter and interlace methods, all 0. The braces
    // pick the list-of-characters constructor, so 16 is a byte here and not a length.
    header += std::string{16, char(colourType), 0, 0, 0};
    // Counts samples, not pixels: a row of three RGB pixels has nine, a row of three grey ones has
    // three.
    const size_t perRow = samples.size() / size_t(height);
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw += '\0';  // no filter
        for (size_t i = 0; i < perRow; ++i) {
            const uint16_t v = samples[y * perRow + i];
            raw += char(v >> 8);
            raw += char(v & 0xFF);
        }
    }
    // compressBound gives the worst case to allocate; compress then overwrites packedSize with the
    // size really used, and the string is cut to it.
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::string packed(packedSize, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()));
    packed.resize(packedSize);
    return "\x89PNG\r\n\x1a\n" + chunk("IHDR", header) + chunk("IDAT", packed) + chunk("IEND", "");
}

TEST(PngImageTest, SixteenBitNearBlackStaysColourOnlyExactBlackIsMasked) {
    struct tCase {
        const char* what;
        int colourType;
        std::vector<uint16_t> samples;  // near black, exact black, bright
        tRgba nearBlack, bright;
    };
    // 16-bit samples shrink to 8 bits by dividing by 257: 0x0050 is 80 and gives 0.31, so 0, while
    // 0x8080 gives exactly 128. Blackness therefore has to be judged on the 16-bit samples, before
    // this loss.
    const tCase cases[] = {
        {"RGB", 2, {0x0050, 0, 0, 0, 0, 0, 0xFFFF, 0x8080, 0}, {0, 0, 0, 255}, {255, 128, 0, 255}},
        {"grey", 0, {0x0001, 0, 0xFFFF}, {0, 0, 0, 255}, {255, 255, 255, 255}},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases use the same name, so the second registration has to replace the first.
        registerIncbin("wide.png", encodePng16(3, 1, c.colourType, c.samples));
        std::string error;
        const auto masked = readImagePixels("incbin::wide.png", true, error);
        ASSERT_TRUE(masked) << error;
        // Rounds to black in 8 bits, yet it is a colour in the file: opaque.
        EXPECT_EQ(at(*masked, 0, 0), c.nearBlack);
        // The exact black takes its non-black neighbours' average and becomes transparent.
        const tRgba& b = c.bright;
        // The near-black pixel counts as a neighbour and adds zero to each channel, so the average
        // is half of the bright one, rounded up: 255 gives 128 and 128 gives 64.
        EXPECT_EQ(at(*masked, 1, 0), (tRgba{uint8_t((b[0] + 1) / 2), uint8_t((b[1] + 1) / 2), uint8_t((b[2] + 1) / 2), 0}));
        EXPECT_EQ(at(*masked, 2, 0), b);
    }
}

TEST(PngImageTest, UnreadableImagesGiveNothingAndAReason) {
    const std::string whole = encodePng(4, 4, std::vector<uint8_t>(4 * 4 * 3, 200), false);
    const std::string wide = encodePng16(1, 1, 0, {0x1234});
    struct tCase {
        const char* what;
        std::string bytes;
        const char* reason;  // libpng's own message must come through, not a stand-in
    };
    // 33 bytes are the 8 byte signature and the 25 byte IHDR chunk. The 12 bytes cut from the
    // 16-bit file are its IEND chunk, so all of its pixel data is present.
    const tCase cases[] = {
        {"not a PNG", "GIF89a and more bytes", "not a PNG file"},
        {"cut short", whole.substr(0, whole.size() / 2), "truncated"},
        {"header only", whole.substr(0, 33), "truncated"},
        // Fails after the 16-bit samples are allocated: they must still be freed.
        {"16-bit without its end", wide.substr(0, wide.size() - 12), "truncated"},
        {"empty", "", "not a PNG file"},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(decodePng(c.bytes, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(readImagePixels("no/such/file.png", true, error));
}

// A whole PNG whose header claims another size, with a correct checksum so only the size is wrong.
std::string withClaimedSize(std::string png, uint32_t width, uint32_t height) {
    // Width sits at byte 16, after the signature, the chunk length and the type, and height at
    // byte 20. The checksum at byte 29 covers the 17 bytes from 12 on: the type and the 13 byte
    // body.
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = char(width >> (24 - 8 * i));
        png[20 + i] = char(height >> (24 - 8 * i));
    }
    const uint32_t crc = uint32_t(::crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17));
    for (int i = 0; i < 4; ++i) png[29 + i] = char(crc >> (24 - 8 * i));
    return png;
}

TEST(PngImageTest, AHeaderClaimingAHugePictureIsRefusedNotAllocated) {
    const std::string small = encodePng(4, 4, std::vector<uint8_t>(4 * 4 * 3, 200), false);
    std::string error;
    // The rows of this one would need four terabytes.
    EXPECT_FALSE(decodePng(withClaimedSize(small, 1000000, 1000000), error));
    EXPECT_FALSE(error.empty());
    // One past the limit on one side only, with a small area, so it is the side limit that has to
    // refuse it.
    EXPECT_FALSE(decodePng(withClaimedSize(small, kMaxImageSide + 1, 4), error));
    // The rewritten header itself is sound: with the true size the file still decodes.
    EXPECT_TRUE(decodePng(withClaimedSize(small, 4, 4), error)) << error;
}

TEST(PngImageTest, DrawingLayerReportsAMissingImageOnOneLineAndGivesNull) {
    tGlDrawLayer layer;  // loading needs no context
    testing::internal::CaptureStderr();
    const tImageRef image = layer.loadImage("gfx/missing.png", IMAGE_DEFAULT);
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(image, nullptr);
    EXPECT_NE(message.find("gfx/missing.png"), std::string::npos);
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1);
    // No GL context exists in this test, so a null image has to return before any GL call.
    layer.drawImage(image, 10, 10, 0);  // drawing nothing is fine
    layer.tileImage(image, 10, 10, 0);
}

}  // namespace
