// The game in English: the title's language control, and the real first chapter's conversation,
// brief panel, selection and notes as an English player reads them.
#include <filesystem>
#include <fstream>
#include "model/BuiltInCatalogues.h"
#include "tests/support/GameFixture.h"
#include "ui/Layout.h"

namespace {

class EnglishTest : public GameTest {
public:
    void SetUp() override {
        GameTest::SetUp();
        // English's lettered pictures stand apart from the Chinese by their location.
        tAssets& assets = scope->assets;
        assets.imagesIn[0] = assets.images;
        tImages english = assets.images;
        for (tImageRef tImages::*slot : {&tImages::begin, &tImages::end, &tImages::cont, &tImages::exit, &tImages::retry,
                                         &tImages::submit, &tImages::undo, &tImages::redo, &tImages::our})
            english.*slot = tRecorder::makeImage("gfx/en/" + (english.*slot)->location.substr(4), (english.*slot)->width,
                                                 (english.*slot)->height);
        assets.imagesIn[1] = english;
        assets.wordsIn[1] = loadCatalogue(tLanguage::en, "game");
        ASSERT_GT(assets.wordsIn[1].size(), 0u);
        // The real chapters.
        game->chapterFolder = (std::filesystem::path(VELDRANE_SOURCE_DIR) / "level").string();
    }
    void openChapterOne() {
        ensureLoader();
        game->enterState(tGame::SELECTLEVEL);
        game->levelSelector.currentLevel = 1;
        game->openChosenChapter();
        ASSERT_EQ(game->state, tGame::INTRO);
    }
    std::string settingsFile() const {
        std::ifstream in(scratch->root / "settings.cfg");
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // The pointer held on language K's name on the title for one frame, then let go.
    void clickLanguage(int k) {
        const layout::tRect& box = layout::kLanguageChoice[k];
        pointer(float(box.x + box.w / 2), float(box.y + box.h / 2));
        in->press(MOUSE_LEFT);
        frame();
        in->release(MOUSE_LEFT);
        frame();
    }
};

TEST_F(EnglishTest, TheTitlesControlSwitchesTheLanguageAndKeepsTheChoice) {
    EXPECT_EQ(scope->assets.language, tLanguage::zh);
    clickLanguage(1);
    EXPECT_EQ(scope->assets.language, tLanguage::en);
    EXPECT_NE(settingsFile().find("language en\n"), std::string::npos) << settingsFile();
    // Every screen's buttons wear the language's lettering at once.
    EXPECT_EQ(game->title.buttonBegin->img->location, "gfx/en/begin.png");
    EXPECT_EQ(game->levelSelector.buttonContinue->img->location, "gfx/en/continue.png");
    EXPECT_EQ(game->brief.buttonReset->img->location, "gfx/en/retry.png");
    EXPECT_EQ(game->planning.buttonSubmit->img->location, "gfx/en/submit.png");
    EXPECT_EQ(game->planning.buttonArrowOur->img->location, "gfx/en/our.png");
    EXPECT_EQ(game->planning.buttonSys->img->location, "gfx/sys.png");  // no English picture: the Chinese one
    rec->clear();
    draw();
    EXPECT_TRUE(rec->inOrder({"image gfx/en/begin.png 280 240", "image gfx/en/end.png 280 280"})) << rec->dump();
    const int english = rec->indexOf("text English " + formatNumbers({float(330 + (70 - 7 * 12) / 2.0f), 353}));
    ASSERT_GE(english, 0) << rec->dump();
    EXPECT_EQ(rec->log[english - 1], "alpha 1");

    // A click on the language in use changes nothing; L turns to the other one.
    clickLanguage(1);
    EXPECT_EQ(scope->assets.language, tLanguage::en);
    EXPECT_EQ(game->state, tGame::TITLEMENU);
    in->pressKey(KEY_L);
    frame();
    EXPECT_EQ(scope->assets.language, tLanguage::zh);
    EXPECT_EQ(game->title.buttonBegin->img->location, "gfx/begin.png");
    EXPECT_NE(settingsFile().find("language zh\n"), std::string::npos) << settingsFile();
}

TEST_F(EnglishTest, ChapterOneReadsInEnglish) {
    game->useLanguage(tLanguage::en);
    openChapterOne();
    // The conversation, the city names and the hints come from the chapter's catalogue.
    EXPECT_EQ(toUtf8(game->level->intro->words[0]->word),
              "Zhixia, I have read the first chapter of your thesis. A big title: \"On the Origins of the Summerfolk\".");
    EXPECT_EQ(toUtf8(game->level->city(1)->name), "Cloudroost");
    EXPECT_EQ(toUtf8(game->level->city(2)->name), "Heronholm");
    EXPECT_EQ(toUtf8(game->level->city(2)->writtenName), "鹭汀");
    frame();
    EXPECT_EQ(toUtf8(game->hint.Text), "Click to go on; Tab or the wheel to read back; Esc to skip");

    pressEscape();  // past the conversation, to the brief panel
    ASSERT_EQ(game->state, tGame::BRIEFPANEL);
    frame();
    rec->clear();
    draw();
    EXPECT_TRUE(rec->inOrder({"text Chapter 1 >>>>>> 65 52", "text Targets for the far past: 65 78"})) << rec->dump();
    EXPECT_EQ(toUtf8(game->level->winConds[0]->ToString(scope->assets.words())), "Heronholm: Summerfolk > 1,000,000");
    // The test font is wider than the game's, so the panel shortens the row as it would a too long one.
    EXPECT_EQ(rec->withPrefix("text Heronholm: Summerfolk > 1,").size(), 1u) << rec->dump();
    EXPECT_EQ(rec->withPrefix("text now 150,000").size(), 1u) << rec->dump();
    EXPECT_FALSE(rec->withPrefix("text Targets 0/1 ").empty()) << rec->dump();
    EXPECT_EQ(toUtf8(game->hint.Text), "H: hint (seen 0/3)");
    EXPECT_TRUE(rec->contains("image gfx/en/continue.png 70 256"));

    // An edit says what it did in English, and the plan kept for the chapter is the same in both
    // languages: the chapter's fingerprint reads the names as the chapter writes them.
    pressEscape();
    ASSERT_EQ(game->state, tGame::NORMAL);
    createArrow(*game, game->level->city(2), game->level->city(1), tRouteType::OUR);
    EXPECT_EQ(toUtf8(game->hint.Text.empty() ? game->planning.editNote : game->hint.Text),
              "Drew the Summerfolk route Heronholm→Cloudroost; Ctrl+Z undoes");
    setTime(*game, 0.3f);
    createArrow(*game, game->level->city(1), game->level->city(2), tRouteType::OUR);
    EXPECT_EQ(toUtf8(game->planning.editNote),
              "Drew the Summerfolk route Cloudroost→Heronholm opening at 3/10, replacing the Summerfolk route "
              "Heronholm→Cloudroost; Ctrl+Z undoes");
    undoEvent(*game);
    EXPECT_EQ(toUtf8(game->planning.editNote),
              "Undid drawing the Summerfolk route Cloudroost→Heronholm; Ctrl+Y redoes");
    redoEvent(*game);
    redoEvent(*game);
    EXPECT_EQ(toUtf8(game->planning.editNote), "Nothing to redo");
    setTime(*game, 0.0f);
    game->askHint();
    EXPECT_EQ(toUtf8(game->planning.hintNote).rfind("Hint 1/3: ", 0), 0u) << toUtf8(game->planning.hintNote);
}

TEST_F(EnglishTest, TheSelectionSpeaksEnglish) {
    game->useLanguage(tLanguage::en);
    game->levelSelector.setProgress(3);
    game->enterState(tGame::SELECTLEVEL);
    rec->clear();
    draw();
    EXPECT_TRUE(rec->contains("text Chapter 3: Two Peoples 70 70")) << rec->dump();
    EXPECT_TRUE(rec->contains("text Past 70 155")) << rec->dump();
    EXPECT_FALSE(rec->withPrefix("text Future").empty());
    EXPECT_TRUE(rec->contains("image gfx/en/continue.png 70 200"));
    // A locked chapter says why, with its numbers as digits.
    game->levelSelector.lockedPressed = 7;
    EXPECT_EQ(toUtf8(game->levelSelector.hintLine()), "Chapter 7 is locked: first pass Chapter 3");
}

}  // namespace
