// Where the game finds its data and keeps the player's files, whether run from its source folder or installed.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct tGameFolders {
    std::string data;        // holds gfx/, music/ and level/; the working directory once started
    bool installed = false;  // the data came from an install tree, where nothing may be written
};

// The executable's own folder when it holds the data (a source-folder run), else the first of
// installedData (relative paths are taken from the executable's folder) that holds it.
// holdsData tells whether a folder has the game's data. Nothing when no candidate has it.
std::optional<tGameFolders> locateGameFolders(const std::string& executableFolder,
                                              const std::vector<std::string>& installedData,
                                              const std::function<bool(const std::string&)>& holdsData);

// $XDG_DATA_HOME/veldrane, or $HOME/.local/share/veldrane when XDG_DATA_HOME is unset, empty or
// relative; empty when neither gives an absolute folder.
std::string xdgDataFolder(const char* xdgDataHome, const char* home);

// The folders for the player's files (progress, plans, settings), best first: a source-folder run
// keeps them in its own folder (the working directory) and falls back to the XDG data folder when
// that refuses a write; an installed game uses the XDG data folder only.
std::vector<std::string> userFileFolders(bool installed, const char* xdgDataHome, const char* home);
