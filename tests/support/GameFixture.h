// Test scaffolding: a recorder and scripted input, art-sized images, a test font, a music deck
// without a player, a scratch working folder, and a small chapter builder.
#pragma once
#include <gtest/gtest.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "ui/Paint.h"
#include "game/tGame.h"
#include "headless/tRecorder.h"
#include "headless/tRecordingMusic.h"
#include "headless/tScriptedInput.h"

// A recorder with the test font, scripted input, the images (sized like the real art) and a music deck.
class SharedScope {
public:
    SharedScope();
    tRecorder rec;
    tScriptedInput in;
    tAssets assets;
    tRecordingMusic player;
    tMusicDeck music{&player};
};

// A fresh empty folder (root, the game's own) and an XDG data folder beside it, for one test; the
// game is handed them as its player's folders, as start-up hands a game its own.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    tPlayerFolders folders() const;
    std::filesystem::path base, root, xdg;
};

struct CityData {
    std::u16string name;
    float x, y, a, b;
};

struct ChapterData {
    std::vector<CityData> cities;
    std::vector<std::pair<int, std::u16string>> intro, outro;
    int both = 1, our = 1, other = 1;
};

tLevelRef makeLevel(const ChapterData& data);

// Loader and Lua set up once per process.
void ensureLoader();

// The plan's edits as the planning screen asks for them, through the game's one door.
tEditResult createArrow(tGame& game, const tCityRef& from, const tCityRef& toward, tRouteType type);
tEditResult closeArrow(tGame& game, const tArrowRef& route);
tEditResult removeArrow(tGame& game, const tArrowRef& route);
tEditResult openArrow(tGame& game, const tArrowRef& route);
tEditResult undoEvent(tGame& game);
tEditResult redoEvent(tGame& game);
void setTime(tGame& game, float t);
// What the pointer at (x, y) rests on, as the planning screen tracks it.
void checkMouse(tGame& game, int x, int y);

// Public members so tables of cases can act on the fixture.
class GameTest : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // One frame: pointer (drawing space and display), then update.
    void frame() { game->update(in->readFrame()); }
    void draw() { game->draw(*rec); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void pointer(float x, float y);
    void pressEscape() {
        in->pressKey(KEY_ESCAPE);
        frame();
    }
    // Starts a chapter as the selection would, and brings it to planning (NORMAL).
    void startChapter(const ChapterData& data, int chapter = 1);
    // Starts tests/game/fixtures/chapter.lua as chapter 1: 甲城 at (200, 150), 乙城 at (450, 150);
    // one route from 乙城 toward 甲城 brings about 160,000 of our people to 乙城 in the far past,
    // which its one target (more than 100,000) asks for.
    void startFixtureChapter();
    void toNormal();
    // The default two-city chapter used where the cities do not matter.
    static ChapterData twoCities();

    std::unique_ptr<ScratchFolder> scratch;
    std::unique_ptr<SharedScope> scope;
    std::unique_ptr<tGame> game;
    tRecorder* rec = nullptr;
    tScriptedInput* in = nullptr;
};
