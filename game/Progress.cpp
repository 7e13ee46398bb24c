// Saved progress: one little-endian integer, in the game's folder or the user's data folder.
#include "game/Progress.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include "stream/Streams.h"

std::string xdgProgressPath(const char* xdgDataHome, const char* home) {
    std::string base;
    if (xdgDataHome && xdgDataHome[0] == '/') base = xdgDataHome;
    else if (home && home[0] == '/') base = std::string(home) + "/.local/share";
    else return "";
    if (base.back() != '/') base += '/';
    return base + "veldrane/" + kProgressFile;
}

std::string xdgProgressPath() { return xdgProgressPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")); }

int clampProgress(std::optional<int> stored, int totalLevel) {
    if (!stored) return 1;
    return std::clamp(*stored, 1, totalLevel + 1);
}

static bool fileExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::exists(path, error);
}

int readProgress(int totalLevel) {
    const std::string fallback = xdgProgressPath();
    const bool local = fileExists(kProgressFile), saved = fileExists(fallback);
    if (!local) return clampProgress(readInt32LE(fallback), totalLevel);
    const int value = clampProgress(readInt32LE(kProgressFile), totalLevel);
    // Saves go to the data folder whenever the game's folder refused one, so an older file may
    // remain here: the larger value is the player's real progress.
    return saved ? std::max(value, clampProgress(readInt32LE(fallback), totalLevel)) : value;
}

bool writeProgress(int value) {
    if (writeInt32LE(kProgressFile, value)) return true;
    const std::string fallback = xdgProgressPath();
    if (fallback.empty()) return false;
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(fallback).parent_path(), error);
    return writeInt32LE(fallback, value);
}
