// The player's own files (plans, settings) in the player's folders, beside the saved progress.
#pragma once
#include <optional>
#include <string>

// The newest copy of the file among the player's folders (a refused save may have left an older
// copy in a folder tried first), with the path it was read from.
struct tUserFile {
    std::string path;
    std::string text;
};
std::optional<tUserFile> readUserFile(const std::string& name);
// Atomically into the first of the player's folders that takes it; false when none does.
bool writeUserFile(const std::string& name, const std::string& text);
// Moves a file that cannot be used out of the way, to PATH.bad (PATH.bad.2, .3 and on when older
// copies are there, which are kept), so it is kept for a look but never read again. Returns the new
// path, or empty when it could not be moved.
std::string setAsideUserFile(const std::string& path);
