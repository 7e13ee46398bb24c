// The chapters folder: listed, written and each chapter checked again as it is read.
#include "game/PlayerChapters.h"
#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>
#include "game/PlanStore.h"
#include "lab/LabChapter.h"
#include "model/ChapterReader.h"
#include "sim/ChapterFingerprint.h"

namespace fs = std::filesystem;

// Files that fail to read stay in the list, with `problem` set and `key` empty, so they count
// towards the limit too.
std::vector<tPlayerChapter> listPlayerChapters(const tPlayerFolders& folders) {
    // By name, the better folder's copy kept: a source-folder run and the XDG folder may both hold one.
    std::map<std::string, std::string> byName;
    // `emplace` leaves a name already present alone, so the order of the folders decides: with
    // a.chapter in the first and second, the first's path stays. A folder that can't be opened
    // sets `error`, which skips its loop and moves on to the next.
    for (const std::string& folder : folders.folders) {
        std::error_code error;
        fs::directory_iterator it(fs::path(folder) / kPlayerChaptersFolder, error);
        for (; !error && it != fs::directory_iterator(); it.increment(error)) {
            const fs::path path = it->path();
            if (path.extension() != kPlayerChapterExtension || !it->is_regular_file(error)) continue;
            byName.emplace(path.filename().string(), path.string());
        }
    }
    // The map is sorted by file name, so past the limit the names that sort last are dropped.
    std::vector<tPlayerChapter> list;
    for (const auto& [name, path] : byName) {
        if (list.size() >= kMostPlayerChapters) break;
        const tLevelLoad load = loadChapterData(path);
        tPlayerChapter chapter{.path = path, .title = load.level->title, .key = {}, .problem = {}, .par = load.level->par, .kept = {}};
        if (load.failed()) {
            chapter.problem = load.error;
        } else {
            chapter.key = tPlanStore::playerKey(*load.level);
            chapter.kept = tPlanStore::kept(folders, chapter.key);
        }
        list.push_back(std::move(chapter));
    }
    return list;
}

std::string playerChapterFileName(const tLevel& level) {
    // The same fingerprint gives the same name, whichever folder the chapter is in.
    return "chapter-" + fingerprintText(chapterFingerprint(level)) + kPlayerChapterExtension;
}

tUserWrite savePlayerChapter(const tPlayerFolders& folders, const tLevel& level, const std::string& text) {
    for (const std::string& folder : folders.folders) {
        // Failing to make a folder is not reported here; the caller learns the outcome from the
        // write's result alone.
        std::error_code error;
        fs::create_directories(fs::path(folder) / kPlayerChaptersFolder, error);
    }
    // The name comes from `level` and the contents from `text`, so the caller must pass a matching
    // pair.
    return writeUserFile(folders, std::string(kPlayerChaptersFolder) + "/" + playerChapterFileName(level), text);
}

// Empty means no objection, which covers a null level and a par that isn't published.
std::string playerParProblem(const tLevelRef& level) {
    if (!level || !level->par.published()) return {};
    if (level->par.fingerprint != fingerprintText(chapterFingerprint(*level)))
        return "the chapter changed since its par was found";
    std::string error;
    // Without hint routes the matching fingerprint alone is enough. The detail in `error` is
    // dropped for a fixed sentence.
    if (!level->hintRoutes.empty() && !hintRoutesWin(level, error)) return "its ghost routes no longer win it";
    return {};
}

// A failed load also leaves `parProblem` empty, so check `load.failed()` before taking empty to
// mean the par holds.
tPlayerChapterLoad loadPlayerChapter(const std::string& path) {
    tPlayerChapterLoad out{.load = loadChapterData(path), .parProblem = {}};
    if (!out.load.failed()) out.parProblem = playerParProblem(out.load.level);
    return out;
}
