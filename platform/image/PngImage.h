// PNG decoding into 8-bit RGBA and the black-mask rule for images without alpha.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct tPixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows top first, 4 bytes a pixel
    bool hasAlpha = false;      // the file carried alpha (an alpha channel or a transparency chunk)
    // For images without alpha: which pixels are exactly black at the file's own depth, so a
    // 16-bit near-black that rounds to 0 in 8 bits stays a colour. Empty: judged from rgba.
    std::vector<bool> black;
};

// The widest and tallest image accepted: beyond any texture a display can draw in one piece.
inline constexpr int kMaxImageSide = 16384;

// Any PNG colour type and depth up to kMaxImageSide a side; on failure returns nothing and says why in `error`.
std::optional<tPixels> decodePng(const std::string& bytes, std::string& error);

// Pure black (see tPixels::black) becomes transparent and takes the average colour of its non-black 8-neighbours
// (so smoothing leaves no dark fringe); black with no such neighbour stays black. All else opaque.
void applyBlackMask(tPixels& pixels);

// The image as the drawing layer keeps it: masked only when asked and the file has no alpha.
std::optional<tPixels> readImagePixels(const std::string& location, bool masked, std::string& error);

// 8-bit RGBA rows top first to a PNG file; used for back-buffer dumps.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
