// Reading, writing and setting aside the player's files across the player's folders.
#include "game/UserFiles.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <string_view>
#include <cstring>
#include <filesystem>
#include <regex>
#include <system_error>
#include <vector>
#include "stream/Streams.h"

// Finds, writes and sets aside the player's files across an ordered list of folders. Because a
// refused write moves on to the next folder, several copies of one file can exist, and reading
// picks the one with the highest "# saved N" mark. That works only if the text handed to
// writeUserFile was given a rising mark through withSavedMark. Failed writes come back as a path
// and an error number, which are then turned into a reason, a kind of trouble and words for the
// player.
std::optional<tUserFile> readUserFile(const tPlayerFolders& folders, const std::string& name, std::size_t limit) {
    std::optional<tUserFile> newest;
    long newestMark = -1;
    for (const std::string& folder : folders.folders) {
        const std::string path = folder + "/" + name;
        std::error_code error;
        // Anything under the name counts, so a pipe or a folder put there is reported, not passed over.
        const auto status = std::filesystem::status(path, error);
        if (error || !std::filesystem::exists(status)) continue;
        tLimitedRead file = readFileLimited(path, limit);
        if (file.outcome == tLimitedRead::missing) continue;
        const bool read = file.outcome == tLimitedRead::read;
        // A damaged copy says nothing of its age: it is reported only when no copy can be used.
        const long mark = read ? savedMark(file.bytes) : -1;
        // On equal marks the earlier folder wins. A damaged copy has -1 and a readable one without
        // a mark 0, so a damaged first copy gives way to any readable one, while a damaged second
        // copy never replaces it.
        if (newest && mark <= newestMark) continue;
        std::string damage = read ? "" : path + " " + file.problem();
        newest = tUserFile{path, std::move(file.bytes), std::move(damage)};
        newestMark = mark;
    }
    return newest;
}

// The first line beginning with the mark decides, and later ones are not looked at. "# saved 12"
// gives 12; a negative, missing or overflowing number gives 0, as does a text without a mark.
long savedMark(const std::string& text) {
    constexpr std::string_view kMark = "# saved ";
    std::size_t at = 0;
    while (at < text.size()) {
        // The last line may lack its newline: find then gives npos, and min brings it back to the
        // text's end.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line(text.data() + at, end - at);
        if (line.substr(0, kMark.size()) == kMark) {
            long value = 0;
            const char* first = line.data() + kMark.size();
            const auto [ptr, ec] = std::from_chars(first, line.data() + line.size(), value);
            return ec == std::errc() && value > 0 ? value : 0;
        }
        at = end + 1;
    }
    return 0;
}

// The new mark goes on top, so savedMark finds it before any older mark still in the text.
std::string withSavedMark(long saved, const std::string& text) { return "# saved " + std::to_string(saved) + "\n" + text; }

tUserWrite writeUserFile(const tPlayerFolders& folders, const std::string& name, const std::string& text) {
    // Returned unchanged when there are no folders; the empty path, not ENOENT, is what reason and
    // troubleOf go by.
    tUserWrite first{.written = false, .path = "", .error = ENOENT};
    for (const std::string& folder : folders.folders) {
        const std::string path = folder + "/" + name;
        std::error_code made;
        // A failure here does not end the attempt: the write decides, and this error is used only
        // if that fails too.
        std::filesystem::create_directories(folder, made);
        int error = 0;
        if (writeFileAtomically(path, text, &error)) return {.written = true, .path = path, .error = 0};
        // Only the first folder's failure is kept, since that is the preferred place. The folder's
        // own error comes before the write's, being the likelier cause.
        if (first.path.empty()) first = {.written = false, .path = path, .error = made ? made.value() : error};
    }
    return first;
}

std::string tUserWrite::reason() const {
    if (written) return "";
    if (path.empty()) return "there is no folder to keep it in (HOME and XDG_DATA_HOME are unset)";
    return std::strerror(error);
}

tWriteTrouble troubleOf(const tUserWrite& write) {
    if (write.written) return tWriteTrouble::NONE;
    // Comes before the switch, where the ENOENT of an empty folder list would fall to OTHER.
    if (write.path.empty()) return tWriteTrouble::NO_FOLDER;
    switch (write.error) {
    case ENOSPC:
    case EDQUOT: return tWriteTrouble::DISK_FULL;
    case EACCES:
    case EPERM:
    case EROFS: return tWriteTrouble::NOT_WRITABLE;
    case EISDIR:
    case ENOTDIR:
    case ELOOP:
    case EEXIST: return tWriteTrouble::IN_THE_WAY;
    default: return tWriteTrouble::OTHER;
    }
}

tText troubleWords(const tCatalogue& words, tWriteTrouble trouble) {
    // TRANSLATORS: why a file could not be saved, after "无法保存…：".
    switch (trouble) {
    case tWriteTrouble::NONE: return {};
    case tWriteTrouble::DISK_FULL: return words.tr("磁盘已满");
    case tWriteTrouble::NOT_WRITABLE: return words.tr("文件夹不可写");
    case tWriteTrouble::IN_THE_WAY: return words.tr("文件的位置被别的东西占着");
    case tWriteTrouble::NO_FOLDER: return words.tr("没有可以保存的文件夹");
    case tWriteTrouble::OTHER: return words.tr("写入出错");
    }
    return {};
}

int removeLeftoverTemporaries(const tPlayerFolders& folders) {
    // Exactly the names the atomic write gives its temporary files, of the files the game keeps.
    static const std::regex kLeftover(R"((game\.cfg|settings\.cfg|editor\.draft|chapter\d{2}(\.won|\.prev)?\.plan)\.tmp\.[0-9a-f]{16})");
    int removed = 0;
    for (const std::string& folder : folders.folders) {
        std::error_code error;
        // With the error code given, a folder that cannot be opened yields an empty range and is
        // passed over.
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            const std::string name = entry.path().filename().string();
            // The whole name must match: "chapter05.won.plan.tmp." with sixteen lowercase hex
            // digits does, "chapter05.plan" does not. A new kind of kept file needs its name added
            // to the pattern to be tidied here.
            if (!std::regex_match(name, kLeftover) || !entry.is_regular_file(error)) continue;
            if (std::filesystem::remove(entry.path(), error)) ++removed;
        }
    }
    return removed;
}

// Returns the new path, or an empty string when the file stays where it was.
std::string setAsideUserFile(const std::string& path) {
    // Never over an older copy: PATH.bad, then PATH.bad.2, PATH.bad.3, ...
    constexpr int kMostCopies = 100;
    for (int copy = 1; copy <= kMostCopies; ++copy) {
        const std::string aside = path + ".bad" + (copy == 1 ? "" : "." + std::to_string(copy));
        std::error_code error;
        // symlink_status does not follow links, so even a dangling link counts as taken. With
        // "settings.cfg.bad" present, the next name tried is "settings.cfg.bad.2".
        if (std::filesystem::exists(std::filesystem::symlink_status(aside, error))) continue;
        std::filesystem::rename(path, aside, error);
        // A failed rename ends the search; further numbers are tried only when a name is taken.
        return error ? "" : aside;
    }
    return "";
}
