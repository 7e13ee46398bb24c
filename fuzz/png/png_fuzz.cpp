// Fuzzes the PNG decoder: any bytes give pixels of the size the header states, or an error.
#include <cstdint>
#include <string>
#include "platform/image/PngImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto pixels = decodePng(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!pixels) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    if (pixels->rgba.size() != size_t(pixels->width) * size_t(pixels->height) * 4) __builtin_trap();
    return 0;
}
