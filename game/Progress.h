// Where the saved progress lives and how a stored value is read back into the chapter range.
#pragma once
#include <optional>
#include <string>
#include "game/PlayerFolders.h"
#include "game/UserFiles.h"

// The progress file's name inside each of the player's folders (see tPlayerFolders).
inline constexpr const char* kProgressFile = "game.cfg";

// A stored value brought into 1..21 so neither the numeral table nor the chapter range is left;
// an unreadable or short file counts as progress 1.
int clampProgress(std::optional<int> stored, int totalLevel);

// Reads the progress from the player's folders; when several hold a file (a save was refused by
// the first at some point) the largest value.
int readProgress(const tPlayerFolders& folders, int totalLevel);
// Writes atomically into the first of the player's folders that accepts it.
tUserWrite writeProgress(const tPlayerFolders& folders, int value);
