// Fuzzes input recordings: any bytes as a recording give frames within the cap and a progress a run
// can start from, or an error that names the file; never a crash or an allocation past the cap.
#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <string>
#include "app/InputRecording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/veldrane-fuzz-recording-" + std::to_string(getpid()) + ".rec";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    std::string error;
    const auto recording = readInputRecording(path, error);
    if (!recording) {
        if (error.rfind(path, 0) != 0) __builtin_trap();
        return 0;
    }
    if (recording->frames.size() > std::size_t(kMaxRecordingFrames)) __builtin_trap();
    if (recording->progress < 1 || recording->progress > kMaxRecordedProgress) __builtin_trap();
    tReplayInput replay(recording->frames);
    for (std::size_t i = 0; i <= recording->frames.size(); ++i) replay.readFrame();
    if (!replay.readFrame().closeRequested) __builtin_trap();
    return 0;
}
