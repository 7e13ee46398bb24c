// Builds a tLevel from a chapter script through the embedded Lua loader script.
#pragma once
#include <cstdio>
#include <memory>
#include <string>
#include <vector>
#include "model/tLevel.h"

// The most hints and hint routes a chapter may have; what a player's file says of them is held to these.
inline constexpr std::size_t kMaxHints = 20;
inline constexpr std::size_t kMaxHintRoutes = 50;

class tLuaSandbox;

struct tLevelLoader {
    tLevelRef level;      // the chapter being built
    std::string refused;  // set when the chapter asks for more than the game can take; later entries are dropped

    void newLevel();
    void pushIntro(int person, const tText& text);
    void pushOutro(int person, const tText& text);
    void pushCity(const tText& name, int x, int y, float a, float b);
    // The last city's name in English, as a player chapter's author gave it.
    void nameCityInEnglish(const tText& name);
    void pushProfile(float aggression, float mortality, float migrationspeed);
    void pushFamine(int city, float start, float stop, float rate);
    void pushWinCond(int city, float people, const tText& cond, float amt);
    void setArrow(int both, int player, int enemy);
    void pushHint(const tText& text);
    void pushUnbreakable(const tText& word);
    // Times as on the time bar: drawn with the cursor at `drawn`, closed at `closed` (1: never).
    void pushHintRoute(int from, int toward, int type, float drawn, float closed);
    void setTitle(const tText& title);
    // The par a published chapter records: `atLeast` as proved, the fingerprint it was proved on.
    void setPar(int routes, int atLeast, const tText& fingerprint);

private:
    bool admit(std::size_t count, std::size_t limit, const char* what);
    bool admitText(const tText& text, std::size_t limit, const char* what);
    std::size_t textBytes_ = 0;  // of every text admitted so far
};

// What one load gave.
struct tLevelLoad {
    tLevelRef level;  // never null: as far as the chapter got, mended so the game can show it
    // The embedded loader script did not compile (only a broken build can do this).
    bool loaderBroken = false;
    // The chapter did not run to its end: a Lua error, a refusal, or a budget that ran out.
    bool chapterFailed = false;
    // The load was cut off from outside the interpreter (killed at its time limit, or broke down):
    // running the chapter again in this process could hang or crash it.
    bool stoppedFromOutside = false;
    std::string error;                 // why, for either failure
    std::vector<std::string> repairs;  // "PATH: what was mended", one per repair
    // The interpreter the chapter ran in, its globals the chapter's tables, with no budgets left
    // running; closed with the last copy of this record. Null when it could not be created.
    std::shared_ptr<tLuaSandbox> lua;

    bool failed() const { return loaderBroken || chapterFailed; }
    bool clean() const { return !failed() && repairs.empty(); }
};

// The shipped chapters are a few KiB; a source of megabytes is no chapter anyone wrote by hand.
inline constexpr std::size_t kMaxChapterBytes = std::size_t{4} << 20;
// The most bytes of one text: a line of a conversation, a hint, a word.
inline constexpr std::size_t kMaxTextBytes = 4096;
// The most bytes of a player chapter's title: 40 Chinese characters, a line of the chapter list.
inline constexpr std::size_t kMaxTitleBytes = 120;

// Entries naming no city dropped, values that are not finite numbers and missing profiles mended,
// each noted in `repairs` as "PATH: what was mended": what every loader does to what it read.
void mendLevel(tLevel& level, const std::string& path, std::vector<std::string>& repairs);

// Start-up work: registers "incbin::loader.lua" (before any image is loaded).
void registerLoaderScript();
// Runs a chapter script in an interpreter of its own and returns what happened; writes nothing.
// Entries naming no city are dropped, values that are not finite numbers and missing profiles
// mended, each noted in `repairs`.
tLevelLoad loadLevel(const std::string& path);
// Writes the load's report as the game always has: "Error loading script :\n", the message and "\n"
// for a broken loader script; "ERROR\n" and the message (no line end) for a failed chapter; then one
// line per repair, after a line break when an error came before.
void writeLoadReport(std::FILE* out, const tLevelLoad& load);
