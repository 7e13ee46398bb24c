// Chapter selection: the pick rule, advancing, and the progress file with its fallbacks and clamps.
#include <fstream>
#include "tests/support/GameFixture.h"
#include "game/Folders.h"
#include "game/Progress.h"
#include "stream/Streams.h"

namespace {

// Makes the parent folders first, because an ofstream will not create them and the data folder's
// veldrane subfolder may not exist yet. A file already there is truncated, so a case never sees
// the tail of the one before.
void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    // The unnamed stream closes at the end of this statement, so the bytes are flushed before a
    // test goes on to load them.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string le32(int32_t v) {
    // Shifting the unsigned value keeps the byte order well defined for negatives too: -7 becomes
    // F9 FF FF FF.
    const auto u = static_cast<uint32_t>(v);
    // The braced list of chars sets the length to four, so zero bytes stay in the string.
    return std::string{static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
                       static_cast<char>((u >> 16) & 0xFF), static_cast<char>((u >> 24) & 0xFF)};
}

TEST_F(GameTest, GetLevelPickCells) {
    struct Case {
        int x, y, passed, expected;
    };
    // Cells start every 25 pixels from x 73: 123 is 73 + 2 * 25, so chapter 3, while 148 begins
    // cell 4 and gives 0 with only 3 unlocked. The last cell ends early, at 570, and y counts from
    // 100 to 150 inclusive.
    const Case cases[] = {
        {72, 120, 21, 0},  {73, 120, 21, 1},  {97, 120, 21, 1},  {98, 120, 21, 2},   {548, 120, 21, 20},
        {570, 120, 21, 20}, {571, 120, 21, 0}, {69, 120, 21, 0},  {300, 99, 21, 0},   {300, 100, 21, 10},
        {300, 150, 21, 10}, {300, 151, 21, 0}, {98, 120, 1, 0},   {123, 120, 3, 3},   {148, 120, 3, 0},
    };
    for (const auto& c : cases) {
        game->levelSelector.passedLevel = c.passed;
        EXPECT_EQ(game->levelSelector.chapterAt(c.x, c.y), c.expected) << "at " << c.x << "," << c.y;
    }
}

TEST_F(GameTest, AdvanceMovesChoiceAndUnlocks) {
    struct Case {
        int current, passed, nextCurrent, nextPassed;
    };
    // The choice stops at 20 while the unlocked count goes to 21, reached straight from 19.
    // Replaying an old chapter, 2 with 5 unlocked, moves only the choice.
    const Case cases[] = {
        {3, 3, 4, 4}, {19, 19, 20, 21}, {20, 21, 20, 21}, {2, 5, 3, 5}, {1, 1, 2, 2},
    };
    for (const auto& c : cases) {
        auto& selector = game->levelSelector;
        selector.currentLevel = c.current;
        selector.passedLevel = c.passed;
        selector.advance();
        EXPECT_EQ(selector.currentLevel, c.nextCurrent) << "from " << c.current;
        EXPECT_EQ(selector.passedLevel, c.nextPassed) << "from " << c.current;
    }
}

TEST_F(GameTest, SavedProgressIsFourLittleEndianBytes) {
    game->levelSelector.currentLevel = 3;
    game->levelSelector.passedLevel = 3;
    game->levelSelector.advance();
    game->levelSelector.saveProgress(game->folders);
    // The explicit length 4 matters: built from the bare literal, the string would end at the
    // first zero byte and hold one byte.
    EXPECT_EQ(readStream((scratch->root / "game.cfg").string()), std::optional<std::string>(std::string("\x04\x00\x00\x00", 4)));
    EXPECT_FALSE(std::filesystem::exists(scratch->xdg / "veldrane/game.cfg"));
}

TEST_F(GameTest, LoadProgressClampsAndReadsShortFilesAsOne) {
    struct Case {
        std::string bytes;
        int passed, current;
    };
    // A stored 21 leaves the choice at 20, the last chapter. The two-byte file holds the start of
    // a 5 yet must read as 1, and it follows the 99 case so that a leftover 21 would show.
    const Case cases[] = {
        {le32(5), 5, 5}, {le32(21), 21, 20}, {le32(1), 1, 1},  {le32(0), 1, 1},
        {le32(-7), 1, 1}, {le32(99), 21, 20}, {std::string("\x05\x00", 2), 1, 1}, {"", 1, 1},
    };
    for (const auto& c : cases) {
        writeBytes(scratch->root / "game.cfg", c.bytes);
        game->levelSelector.loadProgress(game->folders);
        EXPECT_EQ(game->levelSelector.passedLevel, c.passed) << c.bytes.size() << " bytes";
        EXPECT_EQ(game->levelSelector.currentLevel, c.current) << c.bytes.size() << " bytes";
    }
}

// Same limits as loading, but the number is handed over directly and no file is involved.
TEST_F(GameTest, ProgressFromARecordingIsClampedLikeASavedOne) {
    const struct {
        int given, passed, current;
    } cases[] = {{-5, 1, 1}, {0, 1, 1}, {4, 4, 4}, {21, 21, 20}, {99, 21, 20}};
    for (const auto& c : cases) {
        game->levelSelector.setProgress(c.given);
        EXPECT_EQ(game->levelSelector.passedLevel, c.passed) << c.given;
        EXPECT_EQ(game->levelSelector.currentLevel, c.current) << c.given;
    }
}

TEST_F(GameTest, MissingFileMeansChapterOne) {
    // Starts away from 1, so the result shows that loading resets progress when it finds no file.
    game->levelSelector.passedLevel = 9;
    game->levelSelector.loadProgress(game->folders);
    EXPECT_EQ(game->levelSelector.passedLevel, 1);
    EXPECT_EQ(game->levelSelector.currentLevel, 1);
}

TEST_F(GameTest, DataFolderIsReadWhenGameFolderHasNoFile) {
    writeBytes(scratch->xdg / "veldrane/game.cfg", le32(7));
    game->levelSelector.loadProgress(game->folders);
    EXPECT_EQ(game->levelSelector.passedLevel, 7);

    // Both files now exist. This one is the later written and also holds the larger number.
    writeBytes(scratch->root / "game.cfg", le32(9));
    game->levelSelector.loadProgress(game->folders);
    EXPECT_EQ(game->levelSelector.passedLevel, 9);
}

TEST_F(GameTest, RefusedSaveGoesToDataFolderAndIsReadBack) {
    // A save that is a link is never replaced, so the game's folder refuses the write whoever runs
    // the test; the progress behind the link still counts.
    writeBytes(scratch->root / "kept.cfg", le32(2));
    // The relative target resolves against the link's own folder, so it reaches the kept.cfg
    // written just above.
    std::filesystem::create_symlink("kept.cfg", scratch->root / "game.cfg");
    game->levelSelector.passedLevel = 6;
    game->levelSelector.saveProgress(game->folders);
    EXPECT_EQ(readStream((scratch->xdg / "veldrane/game.cfg").string()), le32(6));
    EXPECT_EQ(readStream((scratch->root / "game.cfg").string()), le32(2));  // the old file is whole

    // A fresh game has nothing in memory to fall back on. It can read 2 through the link and 6 in
    // the data folder, and must come up with 6.
    tGame next(scope->assets, scope->music, scratch->folders());
    next.init();
    EXPECT_EQ(next.levelSelector.passedLevel, 6);
}

TEST_F(GameTest, InstalledGameSavesOnlyInTheDataFolder) {
    // An installed game's folders: the XDG data folder alone (as start-up chooses them).
    const tPlayerFolders installed{userFileFolders(true, scratch->xdg.c_str(), nullptr)};
    writeBytes(scratch->root / "game.cfg", le32(9));  // a stray file where the data lies is not the player's
    game->levelSelector.loadProgress(installed);
    EXPECT_EQ(game->levelSelector.passedLevel, 1);
    game->levelSelector.passedLevel = 4;
    game->levelSelector.saveProgress(installed);
    EXPECT_EQ(readStream((scratch->xdg / "veldrane/game.cfg").string()), le32(4));
    EXPECT_EQ(readStream((scratch->root / "game.cfg").string()), le32(9));
}

}  // namespace
