// Reading, writing and setting aside the player's files across the player's folders.
#include "game/UserFiles.h"

#include <filesystem>
#include <system_error>
#include <vector>
#include "stream/Streams.h"

std::optional<tUserFile> readUserFile(const tPlayerFolders& folders, const std::string& name, std::size_t limit) {
    std::optional<tUserFile> newest;
    std::filesystem::file_time_type newestTime;
    for (const std::string& folder : folders.folders) {
        const std::string path = folder + "/" + name;
        std::error_code error;
        // Anything under the name counts, so a pipe or a folder put there is reported, not passed over.
        const auto status = std::filesystem::status(path, error);
        if (error || !std::filesystem::exists(status)) continue;
        const auto time = std::filesystem::last_write_time(path, error);
        if (error || (newest && time <= newestTime)) continue;
        tLimitedRead file = readFileLimited(path, limit);
        if (file.outcome == tLimitedRead::missing) continue;
        std::string damage = file.outcome == tLimitedRead::read ? "" : path + " " + file.problem();
        newest = tUserFile{path, std::move(file.bytes), std::move(damage)};
        newestTime = time;
    }
    return newest;
}

bool writeUserFile(const tPlayerFolders& folders, const std::string& name, const std::string& text) {
    for (const std::string& folder : folders.folders) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (writeFileAtomically(folder + "/" + name, text)) return true;
    }
    return false;
}

std::string setAsideUserFile(const std::string& path) {
    // Never over an older copy: PATH.bad, then PATH.bad.2, PATH.bad.3, ...
    constexpr int kMostCopies = 100;
    for (int copy = 1; copy <= kMostCopies; ++copy) {
        const std::string aside = path + ".bad" + (copy == 1 ? "" : "." + std::to_string(copy));
        std::error_code error;
        if (std::filesystem::exists(std::filesystem::symlink_status(aside, error))) continue;
        std::filesystem::rename(path, aside, error);
        return error ? "" : aside;
    }
    return "";
}
