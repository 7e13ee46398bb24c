// Player chapters: the data files of the chapters folder listed in the selection's second row,
// chosen and played, their plans kept by fingerprint, and their par checked again on loading.
#include <filesystem>
#include <fstream>
#include "game/PlayerChapters.h"
#include "model/ChapterReader.h"
#include "model/ChapterWriter.h"
#include "sim/ChapterFingerprint.h"
#include "tests/support/GameFixture.h"

namespace {

namespace fs = std::filesystem;

class PlayerChaptersTest : public GameTest {
public:
    // The fixture chapter as a published player chapter: its par recorded for it as it is.
    // `more` people in its first city make another chapter of it.
    tLevelRef published(const std::u16string& title, float more = 0.0f) {
        ensureLoader();
        tLevelRef level = loadLevel(VELDRANE_SOURCE_DIR "/tests/game/fixtures/chapter.lua").level;
        level->title = title;
        level->cities[0]->present->a += more;
        level->par = {1, 1, fingerprintText(chapterFingerprint(*level))};
        return level;
    }
    std::string save(const tLevel& level) {
        const tUserWrite write = savePlayerChapter(scratch->folders(), level, writeChapter(level));
        EXPECT_TRUE(write.written);
        return write.path;
    }
    // The selection entered, its row's first cell clicked and the chapter started.
    void playFirstOfRow() {
        game->enterState(tGame::SELECTLEVEL);
        const layout::tRect& row = layout::kPlayerChapterRow;
        in->setPointer(float(row.x + tLevelSelector::kPlayerLabelWidth + 20), float(row.y + 10));
        in->click(MOUSE_LEFT);
        frame();
        in->pressKey(KEY_ENTER);
        frame();
    }
};

TEST_F(PlayerChaptersTest, PublishedChapterIsListedChosenAndPlayedWithItsPlansKeptByFingerprint) {
    const tLevelRef level = published(u"两座城 ../../etc");
    const std::string path = save(*level);
    // The file's name is the game's own, never the title's.
    EXPECT_EQ(fs::path(path), scratch->root / "chapters" / ("chapter-" + fingerprintText(chapterFingerprint(*level)) + ".chapter"));

    playFirstOfRow();
    ASSERT_EQ(game->levelSelector.playerChapters.size(), 1u);
    EXPECT_EQ(game->levelSelector.playerChapters[0].title, u"两座城 ../../etc");
    ASSERT_EQ(game->state, tGame::INTRO);
    EXPECT_EQ(game->playerChapter, path);
    EXPECT_EQ(game->level->id, 0);
    EXPECT_EQ(game->par(), 1);
    EXPECT_TRUE(game->planNotice.empty());
    const std::string key = "player-" + fingerprintText(chapterFingerprint(*game->level));
    EXPECT_EQ(game->plans.key, key);

    toNormal();
    ASSERT_TRUE(game->edit({.kind = PlanAction::CREATE, .from = 2, .toward = 1, .arrowType = tRouteType::OUR}).done());
    const int passedBefore = game->levelSelector.passedLevel;
    game->submit();
    EXPECT_EQ(game->levelSelector.passedLevel, passedBefore);  // no step of the game's own chapters
    game->exitLevel();
    EXPECT_TRUE(fs::exists(scratch->root / (key + ".plan")));
    EXPECT_TRUE(fs::exists(scratch->root / (key + ".won.plan")));
    EXPECT_FALSE(fs::exists(scratch->root / "chapter00.plan"));
    // Listed again on the way back, with what its files keep.
    ASSERT_EQ(game->state, tGame::SELECTLEVEL);
    EXPECT_EQ(game->levelSelector.playerChapters[0].kept.wonRoutes, 1);
    rec->clear();
    game->draw(*rec);
    EXPECT_NE(rec->dump().find("标准 1 条路线，已证明"), std::string::npos) << rec->dump();
    EXPECT_NE(rec->dump().find("玩家章节　两座城"), std::string::npos);
}

// Dropped in by hand: a par proved for another chapter no longer holds, which is said, and the
// chapter plays all the same; a file that is no data is listed and refused.
TEST_F(PlayerChaptersTest, DroppedInChaptersAreCheckedAgain) {
    tLevelRef level = published(u"改过的");
    level->par.fingerprint = "0000000000000000";
    fs::create_directories(scratch->xdg / "veldrane" / "chapters");
    std::ofstream(scratch->xdg / "veldrane" / "chapters" / "a.chapter") << writeChapter(*level);
    std::ofstream(scratch->xdg / "veldrane" / "chapters" / "b.chapter") << "intro = os.exit()\n";
    std::ofstream(scratch->xdg / "veldrane" / "chapters" / "c.lua") << writeChapter(*level);

    testing::internal::CaptureStdout();
    playFirstOfRow();
    const std::string said = testing::internal::GetCapturedStdout();
    ASSERT_EQ(game->levelSelector.playerChapters.size(), 2u);  // the .lua file is no player chapter
    ASSERT_EQ(game->state, tGame::INTRO);
    EXPECT_EQ(game->planNotice, u"这一章记下的标准已不成立，详情见标准输出；照样可以玩");
    EXPECT_NE(said.find("the par it records no longer holds: the chapter changed since its par was found"), std::string::npos);

    game->exitLevel();
    const tPlayerChapter& broken = game->levelSelector.playerChapters[1];
    EXPECT_NE(broken.problem.find("b.chapter:1: `os` is a name, not a value"), std::string::npos) << broken.problem;
    EXPECT_TRUE(broken.key.empty());
    game->levelSelector.playerChosen = 1;
    testing::internal::CaptureStdout();
    game->openChosenChapter();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(game->state, tGame::SELECTLEVEL);
    EXPECT_EQ(game->levelSelector.notice, kNoticeChapterBroken);
}

TEST_F(PlayerChaptersTest, RowScrollsAndSaysWhenEmpty) {
    game->enterState(tGame::SELECTLEVEL);
    rec->clear();
    game->draw(*rec);
    EXPECT_NE(rec->dump().find("还没有：发布的章节和别人给的章节放在这里"), std::string::npos);
    for (int i = 0; i < layout::kPlayerChapterCells + 2; ++i) save(*published(u"第" + std::u16string(1, char16_t(u'0' + i)), 0.01f * float(i + 1)));
    game->enterState(tGame::SELECTLEVEL);
    ASSERT_EQ(game->levelSelector.playerChapters.size(), std::size_t(layout::kPlayerChapterCells + 2));
    const layout::tRect& row = layout::kPlayerChapterRow;
    in->setPointer(float(row.x + 200), float(row.y + 10));
    in->turnWheel(-5);
    frame();
    EXPECT_EQ(game->levelSelector.playerFirst, 2);  // held at the last full row
    EXPECT_EQ(game->levelSelector.playerChapterAt(row.x + tLevelSelector::kPlayerLabelWidth + 1, row.y + 1), 2);
}

}  // namespace

namespace {

// `veldrane --chapter FILE`: a data file or a chapter script played at once, and read again when it changes.
class CommandLineChapterTest : public PlayerChaptersTest {
public:
    std::string file(const std::string& name, const std::string& text) {
        const fs::path path = scratch->base / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    std::string fixtureText() {
        std::ifstream in(VELDRANE_SOURCE_DIR "/tests/game/fixtures/chapter.lua");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(CommandLineChapterTest, DataAndScriptFilesPlayAsPlayerChapters) {
    const std::string data = file("mine.chapter", writeChapter(*published(u"手写")));
    testing::internal::CaptureStdout();
    ASSERT_TRUE(game->openChapterFile(data));
    EXPECT_EQ(game->state, tGame::INTRO);
    EXPECT_EQ(game->level->title, u"手写");
    EXPECT_EQ(game->plans.key.rfind("player-", 0), 0u);

    // A script with code in it is no data, so a .lua file runs as the game's chapters do; a
    // .chapter file never does.
    const std::string script = fixtureText() + "for i = 1, 2 do hints[i] = hints[i] end\n";
    ASSERT_TRUE(game->openChapterFile(file("mine.lua", script)));
    EXPECT_EQ(game->level->cities.size(), 2u);
    EXPECT_FALSE(game->openChapterFile(file("code.chapter", script)));
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("code.chapter"), std::string::npos) << said;
}

TEST_F(CommandLineChapterTest, AChangedFileIsReadAgainKeepingThePlanOnThePlanningScreen) {
    const std::string path = file("mine.chapter", writeChapter(*published(u"第一版")));
    ASSERT_TRUE(game->openChapterFile(path));
    toNormal();
    ASSERT_TRUE(game->edit({.kind = PlanAction::CREATE, .from = 2, .toward = 1, .arrowType = tRouteType::OUR}).done());

    tLevelRef changed = published(u"第二版", 0.5f);
    file("mine.chapter", writeChapter(*changed));
    game->reloadChapterFile();
    EXPECT_EQ(game->state, tGame::NORMAL);
    EXPECT_EQ(game->level->title, u"第二版");
    EXPECT_EQ(game->sim.routesThatAct(), 1u);
    EXPECT_EQ(game->shareNotice, u"章节文件改过了，已重新载入");

    // Broken on disk: the chapter stays as it was, and the hint line says so.
    file("mine.chapter", "cities = {\n");
    testing::internal::CaptureStdout();
    game->reloadChapterFile();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(game->level->title, u"第二版");
    EXPECT_EQ(game->state, tGame::NORMAL);
    EXPECT_EQ(game->shareNotice, game->assets.words().tr(kNoticeChapterBroken));
}

}  // namespace
