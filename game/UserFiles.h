// The player's own files (plans, settings) in the player's folders, beside the saved progress.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include "game/PlayerFolders.h"

// Far above any plan or settings file the game writes, far below what would hurt to read.
inline constexpr std::size_t kUserFileLimit = std::size_t{1} << 20;

// The newest copy of the file among the player's folders (a refused save may have left an older
// copy in a folder tried first), with the path it was read from.
struct tUserFile {
    std::string path;
    std::string text;
    // Why the newest copy cannot be used (it is not a regular file, or it is over the limit), empty
    // when `text` holds it. Such a file is damaged: the caller defaults or sets it aside.
    std::string damage;
    bool usable() const { return damage.empty(); }
};
// Nothing when no folder holds the file. Nothing is read before the file's type and size are known.
std::optional<tUserFile> readUserFile(const tPlayerFolders& folders, const std::string& name,
                                     std::size_t limit = kUserFileLimit);
// Atomically into the first of the player's folders that takes it; false when none does.
bool writeUserFile(const tPlayerFolders& folders, const std::string& name, const std::string& text);
// Moves a file that cannot be used out of the way, to PATH.bad (PATH.bad.2, .3 and on when older
// copies are there, which are kept), so it is kept for a look but never read again. Returns the new
// path, or empty when it could not be moved.
std::string setAsideUserFile(const std::string& path);
