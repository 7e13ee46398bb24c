// The pinned city and the ending, played through the state machine with scripted input.
#include <gtest/gtest.h>
#include <functional>
#include "stream/Streams.h"
#include "tests/support/GameFixture.h"

namespace {

class WorkbenchTest : public GameTest {
public:
    // 甲城 at (300, 100), 乙城 at (500, 200).
    void clickAt(float x, float y) {
        pointer(x, y);
        in->press(MOUSE_LEFT);
        frame();
        in->release(MOUSE_LEFT);
        frame();
    }
    void dragFromTo(float x1, float y1, float x2, float y2) {
        pointer(x1, y1);
        in->press(MOUSE_LEFT);
        frame();
        pointer(x2, y2);
        frame();
        in->release(MOUSE_LEFT);
        frame();
    }
    void drawScreen() {
        rec->clear();
        game->draw(*rec);
    }
};

TEST_F(WorkbenchTest, AClickPinsACityWhoseNumbersAndPlotStayWhileThePointerMovesOn) {
    startChapter(twoCities());
    toNormal();
    clickAt(300, 100);
    EXPECT_EQ(game->planning.pinnedCity, game->level->cities[0]);
    EXPECT_EQ(game->state, tGame::NORMAL);
    EXPECT_TRUE(game->sim.allRoutes().empty());

    pointer(100, 250);  // empty map
    frame();
    drawScreen();
    EXPECT_TRUE(rec->contains("text 甲城 40 352")) << rec->dump();  // the panel keeps the pinned city
    EXPECT_TRUE(rec->contains("text 甲城 208 274"));              // the plot's caption, on the bar's axis
    EXPECT_TRUE(rec->contains("line 313 87 308 87"));             // a corner of the pin mark

    // Hovering another city shows that one in the panel; the plot stays with the pinned city.
    pointer(500, 200);
    frame();
    drawScreen();
    EXPECT_TRUE(rec->contains("text 乙城 40 352"));
    EXPECT_TRUE(rec->contains("text 甲城 208 274"));
}

TEST_F(WorkbenchTest, ThePinnedCityOrEmptyMapUnpinsAndDrawingARouteLeavesThePinAlone) {
    startChapter(twoCities());
    toNormal();
    struct Step {
        const char* what;
        std::function<void(WorkbenchTest&)> act;
        int pinned;  // city number, 0 for none
    };
    const Step steps[] = {
        {"click 甲城", [](WorkbenchTest& t) { t.clickAt(300, 100); }, 1},
        {"click 乙城", [](WorkbenchTest& t) { t.clickAt(500, 200); }, 2},
        {"route 甲城 to 乙城", [](WorkbenchTest& t) { t.dragFromTo(300, 100, 500, 200); }, 2},
        {"click the pinned city", [](WorkbenchTest& t) { t.clickAt(500, 200); }, 0},
        {"click 甲城 again", [](WorkbenchTest& t) { t.clickAt(300, 100); }, 1},
        {"click the time bar", [](WorkbenchTest& t) { t.clickAt(300, 395); }, 1},
        {"click below the map", [](WorkbenchTest& t) { t.clickAt(100, 400); }, 1},
        {"click empty map", [](WorkbenchTest& t) { t.clickAt(100, 250); }, 0},
    };
    for (const Step& step : steps) {
        step.act(*this);
        EXPECT_EQ(game->level->numberOf(game->planning.pinnedCity), step.pinned) << step.what;
        EXPECT_EQ(game->state, tGame::NORMAL) << step.what;
    }
    EXPECT_EQ(game->sim.allRoutes().size(), 1u);

    // A new chapter (or a retry) forgets the pin.
    clickAt(300, 100);
    game->startLevel(makeLevel(twoCities()));
    EXPECT_EQ(game->planning.pinnedCity, nullptr);
}

TEST_F(WorkbenchTest, TheLastChaptersClosingConversationLeadsToTheEndingWhichEscapeSkips) {
    startChapter(twoCities(), 20);
    game->state = tGame::OUTRO;
    game->conversation.feed(game->state == tGame::INTRO ? game->level->intro : game->level->outro);
    frames(20);
    in->click(MOUSE_LEFT);
    frame();  // past the only closing line
    ASSERT_EQ(game->state, tGame::EPILOGUE);
    EXPECT_TRUE(game->settings.epilogueSeen);
    drawScreen();
    EXPECT_TRUE(rec->contains("text Esc键跳过 15 455")) << rec->dump();
    pressEscape();
    EXPECT_EQ(game->state, tGame::SELECTLEVEL);

    // Seen once, the selection offers it again, also in the next run.
    tGame next(scope->assets, scope->music, scratch->folders());
    next.init();
    ASSERT_TRUE(next.levelSelector.buttonEpilogue->visible);
    next.state = tGame::SELECTLEVEL;
    const auto& button = *next.levelSelector.buttonEpilogue;
    pointer(float(button.x + 10), float(button.y + 10));
    in->press(MOUSE_LEFT);
    next.update(in->readFrame());
    EXPECT_EQ(next.state, tGame::EPILOGUE);
}

TEST_F(WorkbenchTest, AnEarlierChapterAndAFirstRunOfferNoEnding) {
    EXPECT_FALSE(game->levelSelector.buttonEpilogue->visible);
    startChapter(twoCities(), 19);
    game->state = tGame::OUTRO;
    game->conversation.feed(game->state == tGame::INTRO ? game->level->intro : game->level->outro);
    frames(20);
    in->click(MOUSE_LEFT);
    frame();
    EXPECT_EQ(game->state, tGame::SELECTLEVEL);
}

TEST_F(WorkbenchTest, TheEndingRunsItsLinesAndCreditsToTheSelectionByItself) {
    game->startEpilogue();
    int frames = 0;
    while (game->state == tGame::EPILOGUE && frames < 20000) {
        frame();
        ++frames;
    }
    EXPECT_EQ(game->state, tGame::SELECTLEVEL);
    EXPECT_GT(frames, tEpilogue::kLineEvery * 4);
}

}  // namespace

namespace {

// The game's edits pass the same door as plan files: what it refuses, the lab refuses (see
// EditDoorTest), and the hint line says why.
TEST_F(GameTest, TheScreenRefusesWhatThePlanFileRefusesAndSaysWhy) {
    ChapterData data = twoCities();
    data.both = 0;
    data.other = 0;
    startChapter(data);
    toNormal();
    const tCityRef a = game->level->city(1), b = game->level->city(2);
    EXPECT_EQ(createArrow(*game, a, b, tRouteType::BOTH).refusal, tRefusal::TYPE_NOT_OFFERED);
    EXPECT_EQ(game->planning.editNote, u"这一章不能画这种路线");
    EXPECT_TRUE(game->sim.events().empty());
    ASSERT_TRUE(createArrow(*game, a, b, tRouteType::OUR).done());
    EXPECT_EQ(createArrow(*game, a, b, tRouteType::OUR).refusal, tRefusal::ALREADY_OPEN);
    const tArrowRef route = game->sim.openRoutes()[0];
    setTime(*game, 0.5f);
    ASSERT_TRUE(closeArrow(*game, route).done());
    EXPECT_EQ(closeArrow(*game, route).refusal, tRefusal::NOT_OPEN_AT_CURSOR);
    EXPECT_EQ(game->sim.events().size(), 2u);
}

// Two games in one process, each with its own folders, keep their files apart.
TEST(PlayerFoldersTest, TwoGamesKeepTheirFilesApart) {
    ScratchFolder first, second;
    SharedScope scope;
    tGame one(scope.assets, scope.music, first.folders());
    tGame two(scope.assets, scope.music, second.folders());
    one.init();
    two.init();
    one.levelSelector.passedLevel = 5;
    one.levelSelector.saveProgress(one.folders);
    one.changeVolume(-3);
    tGame oneAgain(scope.assets, scope.music, first.folders()), twoAgain(scope.assets, scope.music, second.folders());
    oneAgain.init();
    twoAgain.init();
    EXPECT_EQ(oneAgain.levelSelector.passedLevel, 5);
    EXPECT_EQ(oneAgain.settings.volume, tSettings::kDefaultVolume - 3);
    EXPECT_EQ(twoAgain.levelSelector.passedLevel, 1);
    EXPECT_EQ(twoAgain.settings.volume, tSettings::kDefaultVolume);
    EXPECT_TRUE(std::filesystem::exists(first.root / "game.cfg"));
    EXPECT_FALSE(std::filesystem::exists(second.root / "game.cfg"));
}

}  // namespace

namespace {

// The review and the kept won plan count the routes the player sees act: a Both route replaced by
// a Summerfolk route on the same pair is one route, not two.
TEST_F(GameTest, AReplacedRouteIsNotCountedUnderItsReplacement) {
    startChapter(twoCities());
    toNormal();
    const tCityRef a = game->level->city(1), b = game->level->city(2);
    createArrow(*game, b, a, tRouteType::BOTH);
    createArrow(*game, b, a, tRouteType::OUR);
    EXPECT_EQ(game->sim.allRoutes().size(), 1u);
    game->submit();
    ASSERT_EQ(game->state, tGame::REVIEW);
    EXPECT_EQ(game->planning.reviewRoutes, 1);
    const std::optional<std::string> won = readStream((scratch->root / tPlanStore::wonFileName(1)).string());
    ASSERT_TRUE(won);
    EXPECT_NE(won->find("# routes-and-par 1 0\n"), std::string::npos) << *won;
}

}  // namespace
