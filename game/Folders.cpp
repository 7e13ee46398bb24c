// Data and save folder resolution: pure choices from the executable's place and the environment.
#include "game/Folders.h"
#include <cstdlib>
#include <filesystem>

// Probes candidate data folders in order through holdsData, so the code here never touches the
// disk itself, and builds the save folder list on xdgDataFolder, whose empty result means no
// usable folder.
std::optional<tGameFolders> locateGameFolders(const std::string& executableFolder,
                                              const std::vector<std::string>& installedData,
                                              const std::function<bool(const std::string&)>& holdsData) {
    std::filesystem::path own = std::filesystem::path(executableFolder).lexically_normal();
    if (!own.has_filename() && own != own.root_path()) own = own.parent_path();  // "/a/b/" names "/a/b"
    if (holdsData(own.string())) return tGameFolders{own.string(), false};
    for (const std::string& candidate : installedData) {
        // Joined to own, an empty entry would probe the executable's folder again and report it as
        // installed.
        if (candidate.empty()) continue;
        // From "/opt/v/bin", "../share/v" gives "/opt/v/share/v"; ".." is resolved as text,
        // without following symlinks.
        const std::filesystem::path folder = (own / candidate).lexically_normal();  // an absolute candidate replaces own
        if (holdsData(folder.string())) return tGameFolders{folder.string(), true};
    }
    return std::nullopt;
}

std::string xdgDataFolder(const char* xdgDataHome, const char* home) {
    std::string base;
    if (xdgDataHome && xdgDataHome[0] == '/') base = xdgDataHome;
    else if (home && home[0] == '/') base = std::string(home) + "/.local/share";
    else return "";
    // Both branches demand a leading '/', so back() has a character to read.
    if (base.back() != '/') base += '/';
    return base + "veldrane";
}

std::vector<std::string> userFileFolders(bool installed, const char* xdgDataHome, const char* home) {
    std::vector<std::string> folders;
    if (!installed) folders.push_back(".");
    // An installed game with neither variable usable gets an empty list.
    if (std::string xdg = xdgDataFolder(xdgDataHome, home); !xdg.empty()) folders.push_back(xdg);
    return folders;
}
