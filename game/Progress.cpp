// Saved progress: one little-endian integer in the first of the player's folders that takes it.
#include "game/Progress.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include "stream/Streams.h"
#include "model/Printable.h"

int clampProgress(std::optional<int> stored, int totalLevel) {
    if (!stored) return 1;
    return std::clamp(*stored, 1, totalLevel + 1);
}

int readProgress(const tPlayerFolders& folders, int totalLevel) {
    int progress = 1;
    for (const std::string& folder : folders.folders) {
        const std::string path = folder + "/" + kProgressFile;
        // Saves go on to the next folder whenever one refused, so an older file may remain in the
        // first: the largest value is the player's real progress.
        const tLimitedRead file = readFileLimited(path, kInt32FileLimit);
        if (file.outcome == tLimitedRead::missing) continue;
        if (file.outcome != tLimitedRead::read) {
            std::printf("veldrane: the saved progress %s %s; it is not read\n", printable(path).c_str(), file.problem().c_str());
            std::fflush(stdout);
        }
        progress = std::max(progress, clampProgress(int32FromLE(file.bytes), totalLevel));
    }
    return progress;
}

tUserWrite writeProgress(const tPlayerFolders& folders, int value) {
    return writeUserFile(folders, kProgressFile, int32LEBytes(value));
}
