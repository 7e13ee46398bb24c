// Fuzzes BDF font loading: the game's rasteriser and the lab's own reader, on any text.
#include <cstdint>
#include <string>
#include "platform/font/BitmapFont.h"
#include "tools/lab/BdfFont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto font = rasteriseFont(text, 10, error);
    if (!font && error.empty()) __builtin_trap();
    parseBdf(text);
    return 0;
}
