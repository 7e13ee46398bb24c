// The chapter editor driven frame by frame: its fields by keys and pointer, words typed, undo and
// redo, the lint shown, and a test play that must be won before publishing.
#include "tests/support/GameFixture.h"
#include <fstream>
#include "game/DraftFile.h"
#include "game/PlayerChapters.h"

namespace {

using tControl = tEditorScreen::tControl;
using tFieldId = tEditorScreen::tFieldId;

class EditorTest : public GameTest {
public:
    void SetUp() override {
        GameTest::SetUp();
        // From the title, by its control.
        pointer(320, 416);
        in->click(MOUSE_LEFT);
        frame();
        ASSERT_EQ(game->state, tGame::EDITOR);
    }
    tEditorScreen& editor() { return game->editor; }
    const tChapterDraft& draft() { return game->editor.history.draft(); }
    void key(int code, int times = 1) {
        for (int i = 0; i < times; ++i) {
            in->pressKey(code);
            frame();
        }
    }
    void clickAt(const layout::tRect& box) {
        pointer(float(box.x + box.w / 2), float(box.y + box.h / 2));
        in->click(MOUSE_LEFT);
        frame();
    }
    void control(tControl c) { clickAt(tEditorScreen::controlBox(c)); }
    // The keyboard's focus on the field, by ↓ from the first.
    void focusOn(tFieldId id) {
        const auto fields = editor().fields(*game);
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (fields[i].id == id) {
                editor().focus = 0;
                key(KEY_DOWN, int(i));
                return;
            }
        FAIL() << "no such field shown";
    }
    std::string hintLine() { return toUtf8(game->hint.Text); }
    // A test play of the draft won with one route from city 1 toward city 2, back in the editor.
    void winTestPlay() {
        control(tControl::TEST_PLAY);
        ASSERT_EQ(game->state, tGame::INTRO);
        toNormal();
        ASSERT_TRUE(createArrow(*game, game->level->city(1), game->level->city(2), tRouteType::OUR).done());
        game->submit();
        pressEscape();  // the review skipped
        for (int i = 0; i < 600 && game->state != tGame::EDITOR; ++i) {
            if (game->state == tGame::OUTRO) in->pressKey(KEY_ESCAPE);
            frame();
        }
        ASSERT_EQ(game->state, tGame::EDITOR);
    }
    // Frames until the publishing ends (a bound of its own, so a stuck job fails the test).
    void untilPublished() {
        for (int i = 0; i < 20000 && game->publication; ++i) frame();
        ASSERT_FALSE(game->publication);
    }
};

TEST_F(EditorTest, TheTitleOffersTheEditorOnlyToInputThatKnowsIt) {
    // A recording made before the editor replays its title as it was: the control is not there.
    game->enterState(tGame::TITLEMENU);
    game->inputVersion = kFirstEditorInput - 1;
    pointer(320, 416);
    in->click(MOUSE_LEFT);
    frame();
    EXPECT_EQ(game->state, tGame::TITLEMENU);
    rec->clear();
    draw();
    EXPECT_TRUE(rec->withPrefix("text 制作章节 ").empty());
}

TEST_F(EditorTest, KeysChangeAFieldAndUndoAndRedoWalkTheEdits) {
    focusOn(tFieldId::CITY_OURS);
    key(KEY_RIGHT);
    EXPECT_FLOAT_EQ(draft().cities[0].ours, 0.3f);
    in->holdShift(true);
    key(KEY_RIGHT);  // ten steps at once
    in->holdShift(false);
    frame();
    EXPECT_FLOAT_EQ(draft().cities[0].ours, 1.3f);
    key(KEY_Z | KEY_CTRL);
    EXPECT_FLOAT_EQ(draft().cities[0].ours, 0.3f);
    EXPECT_NE(hintLine().find("已撤销"), std::string::npos) << hintLine();
    key(KEY_Y | KEY_CTRL);
    EXPECT_FLOAT_EQ(draft().cities[0].ours, 1.3f);
    // Tab to the next section, ↓ to its first field, Enter: a famine added; Delete takes it away.
    key(KEY_TAB);
    EXPECT_EQ(editor().section, tEditorScreen::tSection::FAMINES);
    focusOn(tFieldId::FAMINE_ADD);
    key(KEY_ENTER);
    ASSERT_EQ(draft().famines.size(), 1u);
    key(KEY_DELETE);
    EXPECT_TRUE(draft().famines.empty());
    EXPECT_EQ(editor().history.done().size(), 4u);
}

TEST_F(EditorTest, ThePointerPlacesAndDragsCitiesAndStepsAFieldByItsEnds) {
    pointer(300, 60);
    in->click(MOUSE_LEFT);
    frame();
    ASSERT_EQ(draft().cities.size(), 3u);
    EXPECT_EQ(draft().cities[2].x, 300);
    EXPECT_EQ(editor().city, 2);
    // City 1 held, carried and let go: one edit, which one undo takes back.
    pointer(180, 130);
    in->press(MOUSE_LEFT);
    frame();
    pointer(240, 90);
    frames(3);
    EXPECT_EQ(draft().cities[0].x, 180);  // only moved once let go
    in->release(MOUSE_LEFT);
    frame();
    EXPECT_EQ(draft().cities[0].x, 240);
    EXPECT_EQ(draft().cities[0].y, 90);
    EXPECT_EQ(editor().city, 0);
    control(tControl::UNDO);
    EXPECT_EQ(draft().cities[0].x, 180);
    // The field's left end steps back, its right end on, its middle only takes the focus.
    const auto fields = editor().fields(*game);
    const auto x = std::find_if(fields.begin(), fields.end(), [](const auto& f) { return f.id == tFieldId::CITY_X; });
    ASSERT_NE(x, fields.end());
    pointer(float(x->box.x + 2), float(x->box.y + 5));
    in->click(MOUSE_LEFT);
    frame();
    EXPECT_EQ(draft().cities[0].x, 179);
    pointer(float(x->box.x + x->box.w / 2), float(x->box.y + 5));
    in->click(MOUSE_LEFT);
    frame();
    EXPECT_EQ(draft().cities[0].x, 179);
    in->turnWheel(2);
    frame();
    EXPECT_EQ(draft().cities[0].x, 181);
    // A finger does as the mouse: a tap on open map puts a city there, a tap on a tab opens it.
    in->useTouch(true);
    pointer(520, 280);
    in->click(MOUSE_LEFT);
    frame();
    ASSERT_EQ(draft().cities.size(), 4u);
    EXPECT_EQ(draft().cities[3].y, 280);
    clickAt(tEditorScreen::tabBox(tEditorScreen::tSection::TARGETS));
    EXPECT_EQ(editor().section, tEditorScreen::tSection::TARGETS);
}

TEST_F(EditorTest, WordsAreTypedThroughTheTextInputAndKeptOnEnter) {
    focusOn(tFieldId::CITY_NAME_ZH);
    key(KEY_ENTER);
    ASSERT_TRUE(editor().writing);
    EXPECT_TRUE(editor().takesEveryKey());
    EXPECT_TRUE(game->wantsText());  // the system's input methods compose now
    // The old name's last character taken off, an input method's words added; M types, not mutes.
    in->pressKey(KEY_BACKSPACE);
    in->type("港");
    in->pressKey(KEY_M);
    in->type("m");
    frame();
    EXPECT_FALSE(game->settings.muted);
    in->pressKey(KEY_ENTER);
    frame();
    EXPECT_FALSE(editor().writing);
    EXPECT_FALSE(game->wantsText());
    EXPECT_EQ(draft().cities[0].name[0], u"东港m");
    // Escape drops what was written.
    key(KEY_ENTER);
    in->type("不要");
    frame();
    key(KEY_ESCAPE);
    EXPECT_EQ(draft().cities[0].name[0], u"东港m");
    EXPECT_EQ(game->state, tGame::EDITOR);
    // A conversation's line, in the opening.
    editor().section = tEditorScreen::tSection::INTRO;
    focusOn(tFieldId::LINE_ADD);
    key(KEY_ENTER);
    focusOn(tFieldId::LINE_WORDS);
    key(KEY_ENTER);
    in->type("档案里有两群人。");
    in->pressKey(KEY_ENTER);
    frame();
    ASSERT_EQ(draft().intro.size(), 1u);
    EXPECT_EQ(draft().intro[0].words, u"档案里有两群人。");
    rec->clear();
    draw();
    EXPECT_FALSE(rec->withPrefix("text 档案里有两群人。 ").empty()) << rec->dump();
}

TEST_F(EditorTest, TheLintIsShownAsTheDraftChanges) {
    // What the head says of the lint, as drawn.
    auto head = [&] {
        rec->clear();
        draw();
        const auto lines = rec->withPrefix("text 检查：");
        return lines.empty() ? std::string() : lines[0].substr(0, lines[0].rfind(' ', lines[0].rfind(' ') - 1));
    };
    const std::vector<std::string> before = editor().problems;
    // With the test font a target's words may run long; with none, the lint says the draft is clean.
    EXPECT_EQ(head(), before.empty() ? "text 检查：没有问题" : "text 检查：" + std::to_string(before.size()) + " 处问题，第 1 处");
    // City 2 carried onto city 1: their squares overlap.
    pointer(440, 200);
    in->press(MOUSE_LEFT);
    frame();
    pointer(185, 132);
    frame();
    in->release(MOUSE_LEFT);
    frame();
    const std::vector<std::string>& now = editor().problems;
    ASSERT_GT(now.size(), before.size());
    EXPECT_TRUE(std::any_of(now.begin(), now.end(), [](const std::string& p) { return p.find("too close") != std::string::npos; }));
    EXPECT_EQ(head(), "text 检查：" + std::to_string(now.size()) + " 处问题，第 1 处");
    // A click on the lint shows the next problem.
    clickAt(layout::kEditor.lint);
    EXPECT_EQ(editor().problemShown, 1);
    key(KEY_Z | KEY_CTRL);
    EXPECT_EQ(editor().problems, before);
}

TEST_F(EditorTest, PublishingWantsAWonTestPlayOfTheChapterAsItStands) {
    control(tControl::PUBLISH);
    EXPECT_EQ(hintLine(), "先试玩并赢下这一章，才能发布");
    EXPECT_FALSE(editor().canPublish());

    // The chapter as a player meets it: conversation, brief panel, planning screen.
    control(tControl::TEST_PLAY);
    ASSERT_EQ(game->state, tGame::INTRO);
    EXPECT_TRUE(game->testPlaying);
    toNormal();
    ASSERT_TRUE(createArrow(*game, game->level->city(1), game->level->city(2), tRouteType::OUR).done());
    ASSERT_TRUE(game->sim.targetsMet());
    game->submit();
    ASSERT_EQ(game->state, tGame::REVIEW);
    EXPECT_EQ(game->levelSelector.passedLevel, 1);  // a test play is no progress
    pressEscape();  // the review skipped
    for (int i = 0; i < 600 && game->state == tGame::REVIEW; ++i) frame();
    ASSERT_EQ(game->state, tGame::OUTRO);
    pressEscape();
    ASSERT_EQ(game->state, tGame::EDITOR);
    EXPECT_FALSE(game->testPlaying);
    EXPECT_TRUE(editor().canPublish());
    EXPECT_FALSE(editor().testPlan.actions.empty());

    // Any edit sets the win aside; its undo is another revision still.
    focusOn(tFieldId::CITY_THEIRS);
    key(KEY_RIGHT);
    EXPECT_FALSE(editor().canPublish());
    EXPECT_EQ(hintLine(), "已修改；要发布，请再试玩并赢下这一章");
    key(KEY_Z | KEY_CTRL);
    EXPECT_FALSE(editor().canPublish());

    // The next test play begins with the plan kept.
    control(tControl::TEST_PLAY);
    toNormal();
    EXPECT_EQ(game->sim.openRoutes().size(), 1u);
    EXPECT_TRUE(game->sim.targetsMet());
}

TEST_F(EditorTest, APublishedChapterCarriesItsParAndACancelPublishesNothing) {
    winTestPlay();
    ASSERT_TRUE(editor().canPublish());
    control(tControl::PUBLISH);
    ASSERT_TRUE(game->publication);
    // Its control is the cancel meanwhile, and the rest of the screen waits.
    rec->clear();
    draw();
    EXPECT_FALSE(rec->withPrefix("text 取消 ").empty()) << rec->dump();
    pressEscape();
    untilPublished();
    EXPECT_EQ(hintLine(), "已取消发布");
    EXPECT_TRUE(game->published.empty());
    EXPECT_EQ(game->state, tGame::EDITOR);

    // The test font's glyphs are wide: every target's words run into its count on the brief panel,
    // which the lint refuses.
    control(tControl::PUBLISH);
    untilPublished();
    EXPECT_EQ(hintLine(), "未能发布：target 1: its text runs into its count on the brief panel");
    EXPECT_TRUE(game->published.empty());
    // In a narrower font the chapter is clean, and its par is proved from the author's one route.
    scope->assets.font = makeTestFont(6.0f, 16);
    control(tControl::PUBLISH);
    untilPublished();
    EXPECT_EQ(hintLine(), "已发布：标准 1 条路线，已证明");
    EXPECT_NE(game->published.find("东城"), std::string::npos) << game->published;
    // Kept among the player's chapters, which the selection's second row lists.
    const std::vector<tPlayerChapter> kept = listPlayerChapters(game->folders);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].par.routes, 1);
    EXPECT_TRUE(kept[0].problem.empty()) << kept[0].problem;
}

TEST_F(EditorTest, TheDraftIsKeptForTheNextRunButARecordedRunStartsAfresh) {
    focusOn(tFieldId::CITY_OURS);
    key(KEY_RIGHT);
    const tChapterDraft made = draft();
    // The next run of the game on the same player's files, into the editor from its title.
    auto again = [&](bool keepsPlans) {
        game.reset();
        game = std::make_unique<tGame>(scope->assets, scope->music, scratch->folders());
        game->init();
        game->keepsPlans = keepsPlans;
        pointer(320, 416);
        in->click(MOUSE_LEFT);
        frame();
        ASSERT_EQ(game->state, tGame::EDITOR);
    };
    again(true);
    EXPECT_EQ(draft(), made);
    EXPECT_TRUE(editor().history.canUndo());  // its history came back with it
    // A recorded run (no plans kept) replays from the starting draft, whatever the files hold.
    again(false);
    EXPECT_EQ(draft(), startingDraft());
    // A damaged draft is set aside for a look, and the editor starts afresh.
    const std::filesystem::path kept = scratch->root / kDraftFileName;
    std::ofstream(kept) << "veldrane-draft 1\ne 5 0 0 9 0 0 0 0 -\n";
    again(true);
    EXPECT_EQ(draft(), startingDraft());
    EXPECT_FALSE(std::filesystem::exists(kept));
    EXPECT_TRUE(std::filesystem::exists(kept.string() + ".bad"));
}

}  // namespace
