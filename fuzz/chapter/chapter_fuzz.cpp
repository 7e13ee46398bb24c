// Fuzzes the chapter loader: any bytes as a chapter file give a level, or a failure with a reason.
#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <string>
#include "model/tLevelLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/veldrane-fuzz-chapter-" + std::to_string(getpid()) + ".lua";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    const tLevelLoad load = loadLevel(path);
    if (!load.level || !load.level->ourProfile || !load.level->otherProfile) __builtin_trap();
    if (load.failed() && load.error.empty()) __builtin_trap();
    return 0;
}
