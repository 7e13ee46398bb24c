// The game's sound: one piece of music at a time, switched only when another is asked for, and the
// effects that answer the player's actions.
#pragma once
#include <array>
#include <cstddef>
#include <string>
#include "platform/api/MusicPlayer.h"

struct tLevel;
class Simulation;

// The effects, each with its file under sound/ (made by tools/assets/make_sounds.py).
enum class tSound : int {
    DRAW,           // a route drawn
    CLOSE,          // a route's start in time set, or closed at the present
    REMOVE,         // a route removed
    REOPEN,         // a closed route opened again
    UNDO,
    REDO,
    PEOPLE,         // a people chosen for the next routes
    FAMINE,         // the time cursor enters or leaves a famine
    HINT,
    TARGET_MET,     // one more target holds after an edit
    TARGET_LOST,    // one fewer
    REVIEW_PASSED,  // the review reaches the present
    REVIEW_FAILED,  // a submission refused: the plan no longer meets every target
    BUTTON,         // a button of the title, the selection, the brief panel or the planning screen
    COUNT,
};

struct tSoundFile {
    tSound sound;
    const char* path;
};
inline constexpr tSoundFile kSoundFiles[] = {
    {tSound::DRAW, "sound/draw.ogg"},
    {tSound::CLOSE, "sound/close.ogg"},
    {tSound::REMOVE, "sound/remove.ogg"},
    {tSound::REOPEN, "sound/reopen.ogg"},
    {tSound::UNDO, "sound/undo.ogg"},
    {tSound::REDO, "sound/redo.ogg"},
    {tSound::PEOPLE, "sound/people.ogg"},
    {tSound::FAMINE, "sound/famine.ogg"},
    {tSound::HINT, "sound/hint.ogg"},
    {tSound::TARGET_MET, "sound/met.ogg"},
    {tSound::TARGET_LOST, "sound/lost.ogg"},
    {tSound::REVIEW_PASSED, "sound/passed.ogg"},
    {tSound::REVIEW_FAILED, "sound/failed.ogg"},
    {tSound::BUTTON, "sound/button.ogg"},
};
static_assert(std::size(kSoundFiles) == std::size_t(tSound::COUNT), "every effect has one file");
static_assert([] {
    for (std::size_t i = 0; i < std::size(kSoundFiles); ++i)
        if (kSoundFiles[i].sound != tSound(i)) return false;
    return true;
}(), "the files are listed in the effects' order");

// Which music plays where: the title and the selection; each chapter by its part of the story
// (a part runs to its last chapter); the ending, which goes on from the last chapter's piece.
struct tChapterMusic {
    int lastChapter;
    const char* track;
};
inline constexpr const char* kTitleMusic = "music/0.ogg";
inline constexpr tChapterMusic kChapterMusic[] = {
    {.lastChapter = 4, .track = "music/1.ogg"},   // method: one route, direction, route types
    {.lastChapter = 9, .track = "music/2.ogg"},   // the record gets harder: timing, famines, mortality
    {.lastChapter = 15, .track = "music/3.ogg"},  // the two peoples meet
    {.lastChapter = 19, .track = "music/4.ogg"},  // the great puzzles
    {.lastChapter = 20, .track = "music/5.ogg"},  // the defence, alone
};
inline constexpr const char* kEndingMusic = "music/5.ogg";

class tMusicDeck {
public:
    // Without a player (tests, the lab) the deck only remembers what would play.
    explicit tMusicDeck(tMusicPlayer* player = nullptr) : player_(player) {}

    // The chapter's piece; a chapter past the table's end plays its last part's.
    static const char* chapterMusic(int chapter);

    // Switches to `path` unless that piece is already playing.
    void play(const std::string& path);
    void stop();
    void setVolume(float volume);
    void setEffectsVolume(float volume);
    void setMuted(bool muted);
    const std::string& current() const { return path_; }
    // Once a frame: a piece that could not be opened is tried again every second until it plays or
    // another is asked for (in the browser the music arrives after the first picture).
    void frame();

    // Plays an effect over the music, loading it on first use (and again while it cannot be loaded:
    // in the browser the effects arrive after the game has started).
    void effect(tSound sound);
    // What the map shows change after any refresh: one more target held, one fewer, or the time
    // cursor moved across a famine's start or end (a jump over a whole famine too). The first
    // reading after `rebase` (a chapter started, a kept plan played back, a plan emptied) is
    // taken silently.
    void watch(const tLevel* level, const Simulation& sim);
    void watch(int targetsHeld, int famineEdgesPassed);
    void rebase() { watching_ = false; }

private:
    tMusicPlayer* player_;
    std::string path_;
    int channel_ = -1;
    // Frames until a piece that did not open is tried again.
    int retryIn_ = 0;
    static constexpr int kRetryFrames = 60;
    std::array<int, std::size_t(tSound::COUNT)> effects_ = [] {
        std::array<int, std::size_t(tSound::COUNT)> none{};
        none.fill(-1);
        return none;
    }();
    bool watching_ = false;
    int targetsHeld_ = 0, famineEdgesPassed_ = 0;
};
