// The player's chapters: data chapters kept in the chapters folder beside the player's other files,
// made in the game or dropped in from another player, each read by the strict reader and checked again.
#pragma once
#include <string>
#include <vector>
#include "game/PlanStore.h"
#include "game/PlayerFolders.h"
#include "game/UserFiles.h"
#include "model/tLevelLoader.h"

// Said on a player chapter's brief panel when the par its file records no longer holds.
inline constexpr char kNoticeParNoLongerHolds[] = N_("这一章记下的标准已不成立，详情见标准输出；照样可以玩");

// The folder, under each of the player's folders ($XDG_DATA_HOME/veldrane/chapters when installed).
inline constexpr const char* kPlayerChaptersFolder = "chapters";
// A player chapter's file ends so; any other file there is no chapter.
inline constexpr const char* kPlayerChapterExtension = ".chapter";
// The most the selection lists: each is read whole when the selection is made.
inline constexpr std::size_t kMostPlayerChapters = 100;

// One chapter of the folder, as the selection lists it.
struct tPlayerChapter {
    std::string path;
    tText title;              // its own, or empty for a chapter that has none
    std::string key;          // its plans' files' name (tPlanStore::playerKey); empty when it failed to read
    std::string problem;      // why it cannot be played, when it failed to read
    tChapterPar par;          // as its file records it
    tPlanStore::tKept kept;   // what the player's files keep of it, by its key
};

// Every `.chapter` file of the chapters folders, each name once (the best folder's copy), by file
// name, at most kMostPlayerChapters; each read to know its title and key.
std::vector<tPlayerChapter> listPlayerChapters(const tPlayerFolders& folders);

// The file name the game gives a chapter: made from its fingerprint, never from its text, so no
// title can name a path. "chapter-0123456789abcdef.chapter".
std::string playerChapterFileName(const tLevel& level);
// Writes the chapter file into the first of the player's chapters folders that takes it (the
// folder made when missing). The path written is in the result.
tUserWrite savePlayerChapter(const tPlayerFolders& folders, const tLevel& level, const std::string& text);

// A player chapter read for play, and its par checked again against the chapter as it now is.
struct tPlayerChapterLoad {
    tLevelLoad load;
    // Why the par recorded in the file no longer holds ("the chapter changed since its par was
    // proved", "its ghost routes no longer win"); empty when it holds or none is recorded.
    std::string parProblem;
};
// Read as data (never run), with the same report on failure as any chapter.
tPlayerChapterLoad loadPlayerChapter(const std::string& path);
// The par's check alone, for a chapter read some other way.
std::string playerParProblem(const tLevelRef& level);
