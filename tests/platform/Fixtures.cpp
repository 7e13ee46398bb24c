// Fixture makers shared by the platform tests.
#include "Fixtures.h"
#include <gtest/gtest.h>
#include <png.h>

// Builds test files in memory, so the platform tests need no files on disk for them. One maker
// encodes raw samples with libpng's simplified API, the other writes BDF text line by line.
// Failures in the encoder are recorded as test failures, yet a string is still returned.
std::string encodePng(int width, int height, const std::vector<uint8_t>& samples, bool withAlpha) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = withAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, samples.data(), 0, nullptr));
    // The first call, given no memory, only reports the size needed; the second writes and sets
    // size to the bytes used.
    std::string bytes(size, '\0');
    EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, samples.data(), 0, nullptr));
    bytes.resize(size);
    return bytes;
}

std::string bdfFixture(int pixelSize) {
    const std::string size = std::to_string(pixelSize);
    std::string s = "STARTFONT 2.1\n"
                    "FONT -veldrane-fixture-medium-r-normal--" + size + "-120-75-75-c-80-iso10646-1\n"
                    "SIZE " + size + " 75 75\n"
                    "FONTBOUNDINGBOX 12 " + size + " 0 -2\n"
                    "STARTPROPERTIES 5\n"
                    "PIXEL_SIZE " + size + "\n"
                    "FONT_ASCENT " + std::to_string(pixelSize - 2) + "\n"
                    "FONT_DESCENT 2\n"
                    "CHARSET_REGISTRY \"ISO10646\"\n"
                    "CHARSET_ENCODING \"1\"\n"
                    "ENDPROPERTIES\n"
                    "CHARS 4\n";
    s += "STARTCHAR A\nENCODING 65\nSWIDTH 500 0\nDWIDTH 8 0\nBBX 6 7 1 0\nBITMAP\n";
    s += "FC\n84\n84\n84\n84\n84\nFC\nENDCHAR\n";
    s += "STARTCHAR space\nENCODING 32\nSWIDTH 300 0\nDWIDTH 4 0\nBBX 1 1 0 0\nBITMAP\n00\nENDCHAR\n";
    s += "STARTCHAR uni4E2D\nENCODING 20013\nSWIDTH 1000 0\nDWIDTH 12 0\nBBX 11 12 0 -2\nBITMAP\n";
    // The 11 pixel rows are padded to two bytes. 0400 sets the sixth bit from the left, so the ink
    // is one line at column 5.
    for (int row = 0; row < 12; ++row) s += "0400\n";
    s += "ENDCHAR\n";
    // 128512 is 0x1F600, too large for a char16_t.
    s += "STARTCHAR u1F600\nENCODING 128512\nSWIDTH 1000 0\nDWIDTH 12 0\nBBX 2 2 0 0\nBITMAP\nC0\nC0\nENDCHAR\n";
    s += "ENDFONT\n";
    return s;
}
