// Runs the built veldrane-lab from the repository root and collects what it printed.
#include "LabRun.h"
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// One folder per test process, removed when the process ends.
struct ScratchFolder {
    // The process id keeps test processes that run at the same time out of each other's files.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("veldrane-chapters-" + std::to_string(getpid()));
    // The overload with an error code reports a failed removal without throwing; an exception
    // leaving a destructor would end the process.
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// The static folder is made on first use and lives until the process exits, so returned paths stay
// valid across tests.
std::string scratchFolder() {
    static ScratchFolder folder;
    std::filesystem::create_directories(folder.path);
    return folder.path.string();
}

}  // namespace

std::string sourcePath(const std::string& relative) { return std::string(VELDRANE_SOURCE_DIR) + "/" + relative; }

// A file that cannot be opened gives an empty string and no failure.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string writeScratch(const std::string& name, const std::string& text) {
    const std::string path = scratchFolder() + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // lab reads it. An existing file of that name is overwritten.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

LabRun runLab(const std::string& arguments) { return runLabLimited(arguments, 0); }

LabRun runLabLimited(const std::string& arguments, long kib) {
    LabRun run;
    const std::string errorFile = writeScratch("stderr.txt", "");
    // The lab finds the game's font relative to the working folder, as the game does.
    // AddressSanitizer's shadow takes terabytes of address space: under it the lab counts resident
    // memory instead, and no address-space limit can be given.
#if defined(__SANITIZE_ADDRESS__)
    kib = 0;
#endif
    const std::string limit = kib > 0 ? "ulimit -v " + std::to_string(kib) + " && " : "";
    const std::string command = "cd '" + std::string(VELDRANE_SOURCE_DIR) + "' && " + limit + "'" + VELDRANE_BINARY_DIR +
                                "/veldrane-lab' " + arguments + " 2>'" + errorFile + "'";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, got);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.errors = readText(errorFile);
    return run;
}

std::string edited(std::string text, const std::vector<std::pair<std::string, std::string>>& edits) {
    // Edits apply in order, each to the result of the ones before.
    for (const auto& [from, to] : edits) {
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << "fixture has no \"" << from << "\"";
        if (at == std::string::npos) continue;
        // The search resumes behind the inserted text. Replacing a target row by eight copies of
        // itself would otherwise never end.
        for (size_t pos = at; pos != std::string::npos; pos = text.find(from, pos + to.size()))
            text.replace(pos, from.size(), to);
    }
    return text;
}
