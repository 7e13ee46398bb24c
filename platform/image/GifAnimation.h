// Animated GIF pictures through giflib: frames of one size, one palette for all, looping.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct tGifFrame {
    std::vector<uint8_t> rgba;  // width * height pixels, top row first, alpha ignored
    int delayCs = 10;           // how long it shows, in hundredths of a second
};

// Writes `frames` to `path` as a GIF that loops for ever. One palette of 255 colours is chosen from
// the first and last frames (giflib's quantizer); each later frame holds only the pixels that
// changed, the rest transparent, so a sweep over a still map stays small. False, with the reason,
// when the frames are not all of that size or the file cannot be written.
bool writeAnimatedGif(const std::string& path, int width, int height, const std::vector<tGifFrame>& frames,
                      std::string& error);
