// Where the saved progress lives and how a stored value is read back into the chapter range.
#pragma once
#include <optional>
#include <string>

// The progress file in the game's own folder (the working directory).
inline constexpr const char* kProgressFile = "game.cfg";

// The fallback file in the user's data folder: $XDG_DATA_HOME/veldrane/game.cfg, or
// $HOME/.local/share/veldrane/game.cfg when XDG_DATA_HOME is unset, empty or relative.
// Empty when neither variable gives an absolute folder.
std::string xdgProgressPath(const char* xdgDataHome, const char* home);
// The same, from the process environment.
std::string xdgProgressPath();

// A stored value brought into 1..21 so neither the numeral table nor the chapter range is left;
// an unreadable or short file counts as progress 1.
int clampProgress(std::optional<int> stored, int totalLevel);

// Reads the progress: the game's own file if it exists, else the user's data file; when both exist
// (a save was refused by the game's folder at some point) the larger of the two.
int readProgress(int totalLevel);
// Writes atomically into the game's folder, or into the user's data folder when that fails.
bool writeProgress(int value);
