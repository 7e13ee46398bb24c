// Small fixtures made in memory for the platform tests: PNG files and a BDF font.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The bytes of a PNG file from 8-bit samples, RGB or RGBA.
std::string encodePng(int width, int height, const std::vector<uint8_t>& samples, bool withAlpha);

// A BDF font of one fixed pixel size (ascent size - 2, descent 2). "A" is a hollow 6x7 box drawn
// 1 right of the pen on the baseline, advance 8; U+4E2D reaches 2 below it, advance 12; the space
// has no ink, advance 4; one character beyond 16 bits.
std::string bdfFixture(int pixelSize);
