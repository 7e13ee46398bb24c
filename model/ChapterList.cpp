// The chapters of a folder, numbered from 1 without gaps.
#include "model/ChapterList.h"
#include <filesystem>

// Probes level1.lua, level2.lua and on until a number has no regular file; taking an error code
// makes an unreadable folder end the list instead of throwing.
std::vector<std::string> chapterFiles(const std::string& folder) {
    std::vector<std::string> files;
    for (int n = 1;; ++n) {
        const std::filesystem::path path = std::filesystem::path(folder) / ("level" + std::to_string(n) + ".lua");
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) break;
        files.push_back(path.string());
    }
    return files;
}
