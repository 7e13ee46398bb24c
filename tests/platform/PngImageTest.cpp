// PNG decoding and the black mask, on tiny images made here.
#include <gtest/gtest.h>
#include <zlib.h>
#include "Fixtures.h"
#include "stream/Streams.h"
#include "platform/gl/GlDrawLayer.h"
#include "platform/image/PngImage.h"

namespace {

using tRgba = std::array<uint8_t, 4>;

tPixels pixelsOf(int width, int height, const std::vector<tRgba>& colours) {
    tPixels p;
    p.width = width;
    p.height = height;
    for (const tRgba& c : colours) p.rgba.insert(p.rgba.end(), c.begin(), c.end());
    return p;
}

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
    EXPECT_FALSE(masked->hasAlpha);
    EXPECT_EQ(at(*masked, 0, 0), (tRgba{90, 60, 30, 0}));
    EXPECT_EQ(at(*masked, 1, 0), (tRgba{90, 60, 30, 255}));

    const auto unmasked = readImagePixels(rgb, false, error);
    ASSERT_TRUE(unmasked);
    EXPECT_EQ(at(*unmasked, 0, 0), kBlack);

    const auto ownAlpha = readImagePixels(rgba, true, error);
    ASSERT_TRUE(ownAlpha);
    EXPECT_TRUE(ownAlpha->hasAlpha);
    EXPECT_EQ(at(*ownAlpha, 0, 0), kBlack);
    EXPECT_EQ(at(*ownAlpha, 1, 0), (tRgba{90, 60, 30, 128}));
}

TEST(PngImageTest, UnreadableImagesGiveNothingAndAReason) {
    const std::string whole = encodePng(4, 4, std::vector<uint8_t>(4 * 4 * 3, 200), false);
    struct tCase {
        const char* what;
        std::string bytes;
    };
    const tCase cases[] = {
        {"not a PNG", "GIF89a and more bytes"},
        {"cut short", whole.substr(0, whole.size() / 2)},
        {"empty", ""},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(decodePng(c.bytes, error));
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    EXPECT_FALSE(readImagePixels("no/such/file.png", true, error));
}

// A whole PNG whose header claims another size, with a correct checksum so only the size is wrong.
std::string withClaimedSize(std::string png, uint32_t width, uint32_t height) {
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
    layer.drawImage(image, 10, 10, 0);  // drawing nothing is fine
    layer.tileImage(image, 10, 10, 0);
}

}  // namespace
