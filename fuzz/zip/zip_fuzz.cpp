// Fuzzes zip locations: any bytes as the font's archive give its member, or nothing; the member
// then goes through the font reader as the game's start-up would send it.
#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <string>
#include "platform/font/BitmapFont.h"
#include "stream/Streams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/veldrane-fuzz-zip-" + std::to_string(getpid()) + ".zip";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    const auto member = readStream("zip::" + path + "//song10.bdf");
    if (member) {
        std::string error;
        tBitmapFont::read(*member, 10, error);
    }
    return 0;
}
