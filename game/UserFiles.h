// The player's own files (plans, settings) in the player's folders, beside the saved progress.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include "game/PlayerFolders.h"
#include "model/Catalogue.h"

// Far above any plan or settings file the game writes, far below what would hurt to read.
inline constexpr std::size_t kUserFileLimit = std::size_t{1} << 20;

// The newest copy of the file among the player's folders (a refused save may have left an older
// copy in a folder tried first), with the path it was read from. Newest by what the copies say,
// never by their time stamps (a clock set back would hide edits): the highest "# saved N" line,
// and between equals the copy in the better folder.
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
// How a write of a player's file went: where it was kept, or why not (the best folder's reason).
struct tUserWrite {
    bool written = false;
    std::string path;  // where it was written, or where it was refused first
    int error = 0;     // an errno value, or 0; ENOENT when there is no folder at all
    explicit operator bool() const { return written; }
    // The reason in plain words, for standard output ("the disk is full").
    std::string reason() const;
};
// The count of a "# saved N" line (a comment in both plans and settings), 0 for none.
long savedMark(const std::string& text);
// `text` after a "# saved N" line.
std::string withSavedMark(long saved, const std::string& text);
// Atomically into the first of the player's folders that takes it.
tUserWrite writeUserFile(const tPlayerFolders& folders, const std::string& name, const std::string& text);
// What a failed write's reason is, told apart the way the player is told it.
enum class tWriteTrouble { NONE, DISK_FULL, NOT_WRITABLE, IN_THE_WAY, NO_FOLDER, OTHER };
tWriteTrouble troubleOf(const tUserWrite& write);
// The trouble in the player's words ("磁盘已满").
tText troubleWords(const tCatalogue& words, tWriteTrouble trouble);
// Removes what a save cut short left behind in the player's folders (NAME.tmp.<16 hex digits> of
// the game's own files); returns how many.
int removeLeftoverTemporaries(const tPlayerFolders& folders);
// Moves a file that cannot be used out of the way, to PATH.bad (PATH.bad.2, .3 and on when older
// copies are there, which are kept), so it is kept for a look but never read again. Returns the new
// path, or empty when it could not be moved.
std::string setAsideUserFile(const std::string& path);
