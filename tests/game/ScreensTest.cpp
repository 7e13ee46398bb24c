// Title screen, chapter selection and brief panel: what they draw and how they answer the pointer.
#include "tests/support/PaletteLines.h"
#include <fstream>
#include "tests/support/GameFixture.h"
#include "model/tLevelLoader.h"

namespace {

namespace fs = std::filesystem;

// Lines of the log that are horizontal edges at height y (the top or bottom of a frame).
int edgesAt(const tRecorder& rec, const std::string& y) {
    int n = 0;
    for (const auto& line : rec.withPrefix("line ")) {
        std::istringstream in(line.substr(5));
        std::string x1, y1, x2, y2;
        in >> x1 >> y1 >> x2 >> y2;
        n += y1 == y && y2 == y;
    }
    return n;
}

// The log line just before the first occurrence of `line`.
std::string before(const tRecorder& rec, const std::string& line) {
    const int at = rec.indexOf(line);
    return at > 0 ? rec.log[at - 1] : "(not found)";
}

TEST_F(GameTest, TitleDrawsButtonsThenText) {
    game->draw(*rec);
    EXPECT_TRUE(rec->inOrder({"blend light", "image gfx/begin.png 280 240", "image gfx/end.png 280 280",
                              "color 255 255 255", "alpha 1", "image gfx/titletext.png 162 150"}))
        << rec->dump();
    // The language control, and no hint line: the language in use amber, the other dim; then the
    // options control and the editor's.
    const std::vector<std::string> texts = rec->withPrefix("text ");
    ASSERT_EQ(texts.size(), 4u) << rec->dump();
    EXPECT_EQ(texts[2].rfind("text 选项 ", 0), 0u) << texts[2];
    EXPECT_EQ(texts[3].rfind("text 制作章节 ", 0), 0u) << texts[3];
    EXPECT_EQ(texts[0].rfind("text 中文 ", 0), 0u) << texts[0];
    EXPECT_EQ(texts[1].rfind("text English ", 0), 0u) << texts[1];
    EXPECT_EQ(before(*rec, texts[0]), "alpha 1");
    EXPECT_EQ(before(*rec, texts[1]), "alpha 0.45");
}

TEST_F(GameTest, SelectionFirstRun) {
    game->state = tGame::SELECTLEVEL;
    game->draw(*rec);
    EXPECT_TRUE(rec->contains("text 第 一 章　一条路线 70 70"));
    EXPECT_TRUE(rec->contains("text 过去 70 155"));
    EXPECT_TRUE(rec->contains("text 将来 546 155"));
    EXPECT_TRUE(rec->inOrder({"linewidth 2", "alpha 0.8", colorLine(kColors.frame), "line 69 99 571 99"}));
    EXPECT_EQ(edgesAt(*rec, "110"), 20);  // the tops of the 20 cell outlines
    EXPECT_EQ(edgesAt(*rec, "114"), 1);   // one inner box: chapter 1
    EXPECT_EQ(before(*rec, "line 85 114 91.75 114"), "alpha 1");
    EXPECT_EQ(rec->count(colorLine(kColors.warning)), 0);
    // Marker ticks in the middle of cell 1.
    EXPECT_TRUE(rec->contains("line 88.375 95 88.375 101"));
    EXPECT_TRUE(rec->contains("line 88.375 149 88.375 155"));
    EXPECT_TRUE(rec->inOrder({"image gfx/exit.png 70 240", "image gfx/continue.png 70 200"}));

    // Clicking further right changes nothing.
    pointer(300, 120);
    in->press(MOUSE_LEFT);
    frame();
    EXPECT_EQ(game->levelSelector.currentLevel, 1);
}

TEST_F(GameTest, SelectionWithFiveUnlockedAndAllUnlocked) {
    game->state = tGame::SELECTLEVEL;
    game->levelSelector.passedLevel = game->levelSelector.currentLevel = 5;
    game->draw(*rec);
    EXPECT_TRUE(rec->contains("text 第 五 章　迁徙的起点 70 70"));
    EXPECT_EQ(edgesAt(*rec, "114"), 5);
    // The highest unlocked chapter's box at full strength, the others dimmer.
    EXPECT_EQ(before(*rec, "line 184 114 190.75 114"), "alpha 1");
    EXPECT_EQ(before(*rec, "line 159.25 114 166 114"), "alpha 0.6");
    EXPECT_EQ(before(*rec, "line 85 114 91.75 114"), "alpha 0.6");

    rec->clear();
    game->levelSelector.passedLevel = 21;
    game->levelSelector.currentLevel = 20;
    game->draw(*rec);
    EXPECT_TRUE(rec->contains("text 第 二十 章　答辩 70 70"));
    // Every chapter passed reads as passed: no cell in the colour of an error.
    EXPECT_EQ(rec->count(colorLine(kColors.warning)), 0);
    EXPECT_EQ(rec->count(colorLine(kColors.targetMet)), 20);
    EXPECT_EQ(edgesAt(*rec, "114"), 20);
}

TEST_F(GameTest, SelectionFollowsHeldPointerOverUnlockedCells) {
    game->state = tGame::SELECTLEVEL;
    game->levelSelector.passedLevel = 3;
    in->press(MOUSE_LEFT);
    const std::pair<float, int> steps[] = {{80, 1}, {110, 2}, {140, 3}, {300, 3}, {200, 3}, {100, 2}, {600, 2}};
    for (const auto& [x, expected] : steps) {
        pointer(x, 120);
        frame();
        EXPECT_EQ(game->levelSelector.currentLevel, expected) << "x " << x;
    }
}

TEST_F(GameTest, HeldButtonCarriesFromTitleIntoSelection) {
    game->levelSelector.passedLevel = 3;
    pointer(350, 250);
    in->press(MOUSE_LEFT);
    frame();
    ASSERT_EQ(game->state, tGame::SELECTLEVEL);
    pointer(140, 120);
    frame();
    EXPECT_EQ(game->levelSelector.currentLevel, 3);
}

class ChapterFileTest : public GameTest {
public:
    void install(const std::string& fixture, const char* folder = "tests/game/fixtures") {
        ensureLoader();
        const fs::path chapters = scratch->root / "level", installed = chapters / "level1.lua";
        fs::create_directories(chapters);
        game->chapterFolder = chapters.string();
        const fs::path source = fs::path(VELDRANE_SOURCE_DIR) / folder / fixture;
        fs::remove(installed);
        // A fixture that is a link (to a device) is installed as that link, as a player would have it.
        if (fs::is_symlink(source)) {
            fs::create_symlink(fs::read_symlink(source), installed);
        } else {
            fs::copy_file(source, installed);
        }
    }
    void pressContinue() {
        game->state = tGame::SELECTLEVEL;
        pointer(100, 210);
        in->press(MOUSE_LEFT);
        testing::internal::CaptureStdout();
        frame();
        loaderOutput = testing::internal::GetCapturedStdout();
    }
    std::string loaderOutput;
};

TEST_F(ChapterFileTest, ContinueLoadsAndStartsChosenChapter) {
    install("chapter.lua");
    pressContinue();
    EXPECT_EQ(game->state, tGame::INTRO);
    ASSERT_TRUE(game->level);
    EXPECT_EQ(game->level->id, 1);
    EXPECT_EQ(game->level->cities.size(), 2u);
    EXPECT_EQ(scope->music.current(), "music/1.ogg");
    EXPECT_EQ(game->conversation.dialogVesk.Text, u"第一句");
    EXPECT_FALSE(game->levelLoadIssues);
    pressEscape();
    frame();
    EXPECT_EQ(game->hint.Text, u"H 键：提示（已看 0/3）");  // no notice of repairs: only the hint key

    // The submit button appears only once the plan meets the target: one route from 乙城 to 甲城.
    pressEscape();
    ASSERT_EQ(game->state, tGame::NORMAL);
    EXPECT_EQ(game->planning.buttonSubmit->visible, 0);
    pointer(450, 150);
    in->press(MOUSE_LEFT);
    frame();
    pointer(200, 150);
    in->release(MOUSE_LEFT);
    frame();
    EXPECT_EQ(game->planning.buttonSubmit->visible, 1);
}

TEST_F(ChapterFileTest, EnterStartsTheChosenChapterAsContinueDoes) {
    install("chapter.lua");
    game->state = tGame::SELECTLEVEL;
    pointer(600, 400);  // away from every button and cell
    in->pressKey(KEY_ENTER);
    testing::internal::CaptureStdout();
    frame();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(game->state, tGame::INTRO);
    ASSERT_TRUE(game->level);
    EXPECT_EQ(game->level->id, 1);
}

TEST_F(ChapterFileTest, RepairedChapterStartsAndFirstBriefSaysSo) {
    install("repaired.lua");
    pressContinue();
    EXPECT_EQ(game->state, tGame::INTRO);
    EXPECT_FALSE(loaderOutput.empty());  // the details go to standard output
    pressEscape();
    ASSERT_EQ(game->state, tGame::BRIEFPANEL);
    frame();
    EXPECT_EQ(game->hint.Text, u"本章数据有误，已尽量修复；详情见标准输出");
    pressEscape();
    EXPECT_EQ(game->state, tGame::NORMAL);
    frame();
    EXPECT_EQ(game->hint.Text, u"");
    pressEscape();  // the pause menu later on shows no notice
    frame();
    EXPECT_EQ(game->state, tGame::BRIEFPANEL);
    EXPECT_EQ(game->hint.Text, u"");
}

TEST_F(ChapterFileTest, FailedChapterIsNeverPlayedAndNeverAdvancesProgress) {
    install("broken.lua");
    const int passed = game->levelSelector.passedLevel;
    pressContinue();
    EXPECT_EQ(game->state, tGame::SELECTLEVEL);
    EXPECT_EQ(loaderOutput.rfind("ERROR\n", 0), 0u) << loaderOutput;
    EXPECT_NE(loaderOutput.find("broken on purpose"), std::string::npos) << loaderOutput;
    EXPECT_EQ(game->hint.Text, fromUtf8(kNoticeChapterBroken));
    rec->clear();
    game->draw(*rec);
    EXPECT_TRUE(rec->contains("text " + toUtf8(fromUtf8(kNoticeChapterBroken)) + " 15 455")) << rec->dump();

    // Held on, the button does not read the file again every frame; let go and pressed, it does.
    testing::internal::CaptureStdout();
    frame();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    in->release(MOUSE_LEFT);
    frame();
    pressContinue();
    EXPECT_EQ(loaderOutput.rfind("ERROR\n", 0), 0u);
    EXPECT_EQ(game->state, tGame::SELECTLEVEL);
    EXPECT_EQ(game->levelSelector.passedLevel, passed);
    EXPECT_FALSE(fs::exists(scratch->root / "game.cfg"));
}

TEST_F(ChapterFileTest, HostileChaptersAreRefusedOrStartWithTheirNotice) {
    std::ifstream cases(fs::path(VELDRANE_SOURCE_DIR) / "tests/model/hostile/cases.tsv");
    int seen = 0;
    for (std::string line; std::getline(cases, line);) {
        if (line.empty() || line[0] == '#') continue;
        const std::string file = line.substr(0, line.find('\t'));
        const bool refused = line.find("\trefused\t") != std::string::npos;
        SCOPED_TRACE(file);
        ++seen;
        install(file, "tests/model/hostile");
        in->release(MOUSE_LEFT);
        frame();
        pressContinue();
        EXPECT_FALSE(loaderOutput.empty());
        if (refused) {
            EXPECT_EQ(game->state, tGame::SELECTLEVEL);
            EXPECT_EQ(game->hint.Text, fromUtf8(kNoticeChapterBroken));
        } else {
            EXPECT_EQ(game->state, tGame::INTRO);
            EXPECT_TRUE(game->levelLoadIssues);
        }
    }
    EXPECT_GE(seen, 20);
    EXPECT_FALSE(fs::exists("written-by-chapter.txt"));
}

TEST_F(GameTest, UnsavedWinIsToldOnTheHintLineAndPlayGoesOn) {
    fs::create_directories(scratch->root / "game.cfg/taken");           // the game's folder refuses the file
    // and so does the data folder
    game = std::make_unique<tGame>(scope->assets, scope->music,
                                   tPlayerFolders{{scratch->root.string(), "/dev/null/veldrane"}});
    game->init();
    startChapter(twoCities());
    toNormal();
    game->submit();
    ASSERT_EQ(game->state, tGame::REVIEW);
    frame();
    EXPECT_EQ(game->hint.Text, u"进度无法保存（文件的位置被别的东西占着）；这次的进度保留到游戏结束");
    EXPECT_EQ(game->levelSelector.passedLevel, 2);  // kept for this run
    game->exitLevel();
    frame();
    EXPECT_EQ(game->hint.Text, u"进度无法保存（文件的位置被别的东西占着）；这次的进度保留到游戏结束");
}

TEST_F(GameTest, BriefHeadingTargetsAndButtons) {
    startChapter(twoCities(), 12);
    auto cond = [&](int people, int type) {
        auto w = std::make_shared<tWinCond>();
        w->level = game->level.get();
        w->cityId = 1;
        w->peopleId = people;
        w->condType = type;
        w->number = 0.5f;
        game->level->winConds.push_back(w);
        return w;
    };
    auto ours = cond(1, 1), theirs = cond(2, 0), unknown = cond(7, 1);
    game->showBrief(true);
    rec->clear();
    game->draw(*rec);
    const std::string text = "text ";
    EXPECT_TRUE(rec->inOrder({"linewidth 1", "alpha 1", colorLine(kColors.plate), "blend alpha", "rect 50 40 380 250",
                              "color 255 255 255", "blend light", "line 50 40 430 40", "alpha 1",
                              "text 第 十二 章 >>>>>> 65 52", "alpha 0.5", "text 最远的过去要达到的目标： 65 78"}))
        << rec->dump();
    EXPECT_TRUE(rec->inOrder({colorLine(kColors.summer), "alpha 1", text + toUtf8(ours->ToString(tCatalogue{})) + " 81 104",
                              colorLine(kColors.outfolk), "alpha 0.8", text + toUtf8(theirs->ToString(tCatalogue{})) + " 81 124",
                              "alpha 1", text + toUtf8(unknown->ToString(tCatalogue{})) + " 81 144"}))
        << rec->dump();
    // The unknown people keeps the red of the line before.
    int colour = rec->indexOf(text + toUtf8(unknown->ToString(tCatalogue{})) + " 81 144");
    while (colour > 0 && rec->log[colour].rfind("color ", 0) != 0) --colour;
    EXPECT_EQ(rec->log[colour], colorLine(kColors.outfolk));
    EXPECT_TRUE(rec->inOrder({"image gfx/continue.png 70 256", "image gfx/exit.png 330 256",
                              "image gfx/retry.png 200 256"}));

    rec->clear();
    game->showBrief(false);
    game->draw(*rec);
    EXPECT_TRUE(rec->contains("image gfx/continue.png 70 256"));
    EXPECT_TRUE(rec->withPrefix("image gfx/exit.png").empty());
    EXPECT_TRUE(rec->withPrefix("image gfx/retry.png").empty());
}

TEST_F(GameTest, PressThatOpensBriefDoesNotActOnIt) {
    startChapter(twoCities());
    toNormal();
    pointer(110, 266);  // over the panel's continue button
    in->press(MOUSE_LEFT);
    in->pressKey(KEY_ESCAPE);
    frame();
    ASSERT_EQ(game->state, tGame::BRIEFPANEL);
    frames(3);  // still physically down, but discarded when the panel opened
    EXPECT_EQ(game->state, tGame::BRIEFPANEL);
    in->release(MOUSE_LEFT);
    in->press(MOUSE_LEFT);
    frame();
    EXPECT_EQ(game->state, tGame::NORMAL);
}

}  // namespace

namespace {

// The options screen is opened from the title and from the brief panel, by its control or O, and
// goes back to where it was opened from; a change there takes effect at once and is kept.
TEST_F(GameTest, OptionsOpenFromTheTitleAndTheBriefPanelAndGoBackWhereTheyCameFrom) {
    const layout::tRect& onTitle = layout::kTitleOptions;
    pointer(float(onTitle.x + 5), float(onTitle.y + 5));
    in->press(MOUSE_LEFT);
    frame();
    ASSERT_EQ(game->state, tGame::OPTIONS);
    in->release(MOUSE_LEFT);
    const layout::tRect more = tOptionsScreen::moreBox(tOptionsScreen::tRow::MUSIC);
    pointer(float(more.x + 5), float(more.y + 5));
    in->press(MOUSE_LEFT);
    frame();
    EXPECT_EQ(game->settings.volume, tSettings::kDefaultVolume + 1);
    in->release(MOUSE_LEFT);
    pressEscape();
    EXPECT_EQ(game->state, tGame::TITLEMENU);

    startChapter(twoCities());
    in->pressKey(KEY_ESCAPE);
    frame();  // the opening conversation skipped: the brief panel
    ASSERT_EQ(game->state, tGame::BRIEFPANEL);
    in->pressKey(KEY_O);
    frame();
    ASSERT_EQ(game->state, tGame::OPTIONS);
    in->pressKey(KEY_O);
    frame();
    EXPECT_EQ(game->state, tGame::BRIEFPANEL);

    tGame next(scope->assets, scope->music, scratch->folders());
    next.init();
    EXPECT_EQ(next.settings.volume, tSettings::kDefaultVolume + 1);
}

// Every row is reached with the keyboard alone: ↓ to a row, → or Enter to change it; the keys page
// takes the next key for an action (its old key goes to whoever had this one), and Reset brings
// the defaults back. Each change is in force at once and kept.
TEST_F(GameTest, TheOptionsAreReachedByKeysAloneAndAKeyIsBoundAnew) {
    using tRow = tOptionsScreen::tRow;
    in->pressKey(KEY_O);
    frame();
    ASSERT_EQ(game->state, tGame::OPTIONS);
    auto toRow = [&](tRow row) {
        while (game->options.focus != static_cast<int>(row)) {
            in->pressKey(KEY_DOWN);
            frame();
        }
    };
    auto press = [&](int key) {
        in->pressKey(key);
        frame();
    };
    toRow(tRow::EFFECTS);
    press(KEY_LEFT);
    EXPECT_EQ(game->settings.effectsVolume, tSettings::kDefaultVolume - 1);
    toRow(tRow::TEXT_SPEED);
    press(KEY_RIGHT);
    EXPECT_EQ(game->settings.textSpeed, tSettings::tTextSpeed::FAST);
    toRow(tRow::PALETTE);
    press(KEY_ENTER);
    EXPECT_EQ(game->settings.palette, 1);
    EXPECT_EQ(&game->assets.colors(), &paletteOf(tPaletteId::HIGH_CONTRAST));  // at once
    toRow(tRow::REDUCE_MOTION);
    press(KEY_ENTER);
    EXPECT_TRUE(game->settings.reduceMotion);
    toRow(tRow::DISPLAY);
    press(KEY_ENTER);
    EXPECT_EQ(game->settings.windowed, true);
    toRow(tRow::SCALING);
    press(KEY_LEFT);  // round from the first value to the last
    EXPECT_EQ(game->settings.scaling, tScaling::SMOOTH);

    toRow(tRow::KEYS);
    press(KEY_ENTER);
    ASSERT_TRUE(game->options.onKeysPage);
    while (game->options.focus != static_cast<int>(tAction::UNDO)) press(KEY_DOWN);
    press(KEY_ENTER);
    ASSERT_EQ(game->options.choosing, tAction::UNDO);
    press(KEY_M);  // the key mute had: it mutes nothing while being chosen
    EXPECT_FALSE(game->settings.muted);
    EXPECT_EQ(game->settings.keys.of(tAction::UNDO), KEY_M);
    EXPECT_EQ(game->settings.keys.of(tAction::MUTE), KEY_Z | KEY_CTRL);
    press(KEY_M);  // no longer mute's key
    EXPECT_FALSE(game->settings.muted);

    tGame next(scope->assets, scope->music, scratch->folders());
    next.init();
    EXPECT_EQ(next.settings, game->settings);

    while (game->options.focus != tOptionsScreen::kKeysReset) press(KEY_DOWN);
    press(KEY_ENTER);
    EXPECT_EQ(game->settings.keys, defaultKeyBindings());
    press(KEY_ESCAPE);
    EXPECT_FALSE(game->options.onKeysPage);
    press(KEY_ESCAPE);
    EXPECT_EQ(game->state, tGame::TITLEMENU);
}

}  // namespace

namespace {

// The opening conversation can be read again from the map: the wheel turned back or the control
// beside the people buttons shows its last line, Tab and the wheel go further back, a press goes on,
// and past the last line (or with Escape) the map is back as it was.
TEST_F(GameTest, TheOpeningConversationIsReadAgainFromTheMap) {
    startChapter(twoCities());
    toNormal();
    in->turnWheel(1);
    frame();
    ASSERT_EQ(game->state, tGame::REREAD);
    EXPECT_EQ(game->conversation.dialogMoru.Text, u"好");  // the last line, whole
    in->pressKey(KEY_TAB);
    frame();
    EXPECT_EQ(game->conversation.dialogVesk.Text, u"你好");
    in->press(MOUSE_LEFT);
    frame();
    in->release(MOUSE_LEFT);
    EXPECT_EQ(game->conversation.dialogMoru.Text, u"好");
    in->press(MOUSE_LEFT);
    frame();
    in->release(MOUSE_LEFT);
    EXPECT_EQ(game->state, tGame::NORMAL);

    const layout::tRect& control = layout::kReadAgainControl;
    pointer(float(control.x + 4), float(control.y + 4));
    in->press(MOUSE_LEFT);
    frame();
    in->release(MOUSE_LEFT);
    ASSERT_EQ(game->state, tGame::REREAD);
    pressEscape();
    EXPECT_EQ(game->state, tGame::NORMAL);
}

}  // namespace
