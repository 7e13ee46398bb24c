// Kept plans, retry's question, redo by keys and button: the player's work survives leaving,
// restarting and mistakes, and a plan file that cannot be used is set aside, never trusted.
#include <fstream>
#include <functional>
#include <sstream>
#include "tests/support/GameFixture.h"
#include "model/tLevelLoader.h"
#include "sim/Plan.h"

namespace {

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The log as the lab would print it: one event per line with its route's cities and time.
std::string logOf(const tGame& game) {
    std::ostringstream out;
    for (const auto& e : game.sim.events())
        out << static_cast<int>(e->eventType) << ' ' << game.level->numberOf(e->arrow->from) << ' ' << game.level->numberOf(e->arrow->toward) << ' '
            << static_cast<int>(e->arrow->arrowType) << ' ' << e->time << '\n';
    return out.str();
}

class WorkbenchPlanTest : public GameTest {
public:
    // The kept plan's file, once every save asked for is written.
    std::filesystem::path planFile(int chapter = 1) const {
        game->plans.flush();
        return scratch->root / tPlanStore::fileName(chapter);
    }

    // A route edited the ways a player can: created, a second created at another time, closed, the
    // close undone, a ghost's reopening (a route closed before the cursor), and a removal.
    void editAFewWays() {
        const tCityRef a = game->level->city(1), b = game->level->city(2);
        setTime(*game, 0.2f);
        createArrow(*game, a, b, tRouteType::OUR);
        setTime(*game, 0.6f);
        closeArrow(*game, game->sim.openRoutes().front());
        setTime(*game, 0.7f);
        createArrow(*game, b, a, tRouteType::OTHER);
        // The first route ended at 0.6: from 0.7 it is a ghost, reopened from there.
        openArrow(*game, game->sim.allRoutes().back());
        setTime(*game, 0.9f);
        closeArrow(*game, game->sim.openRoutes().front());
        undoEvent(*game);
    }

    // Leaves for the selection and comes back through the opening 
    void reenter(const ChapterData& data) {
        game->exitLevel();
        startChapter(data);
        toNormal();
    }
};

TEST_F(WorkbenchPlanTest, APlanIsKeptOnEveryEditAndComesBackAfterLeavingAndAfterARestart) {
    const ChapterData data = twoCities();
    startChapter(data);
    toNormal();
    editAFewWays();
    const std::string before = logOf(*game);
    ASSERT_FALSE(before.empty());

    // The file is the lab's plan text, naming what it is for.
    const std::string text = readText(planFile());
    std::string error;
    ASSERT_TRUE(parsePlan(text, "kept", 2, error)) << error;
    EXPECT_NE(text.find("veldrane-lab sim"), std::string::npos);

    reenter(data);
    EXPECT_EQ(logOf(*game), before);
    EXPECT_EQ(game->planning.buttonUndo->active, 1);
    EXPECT_EQ(game->planning.buttonRedo->active, 1);  // the undone close can still be put back
    EXPECT_EQ(game->sim.time(), 0.0f);

    // A new game object is a restart: the same files, the same plan.
    game = std::make_unique<tGame>(scope->assets, scope->music, scratch->folders());
    game->init();
    startChapter(data);
    toNormal();
    EXPECT_EQ(logOf(*game), before);
    redoEvent(*game);
    EXPECT_NE(logOf(*game), before);
}

TEST_F(WorkbenchPlanTest, ARestoredWinningPlanShowsSubmitAndTheWinIsKeptBesideIt) {
    // The first chapter, won by one route drawn at the present.
    ensureLoader();
    auto chapter = [] {
        const tLevelLoad load = loadLevel(std::string(VELDRANE_SOURCE_DIR) + "/level/level1.lua");
        EXPECT_TRUE(load.clean()) << load.error;
        return load.level;
    };
    game->levelSelector.currentLevel = 1;
    game->startLevel(chapter());
    game->level->id = 1;
    toNormal();
    EXPECT_EQ(game->planning.buttonSubmit->visible, 0);
    createArrow(*game, game->level->city(2), game->level->city(1), tRouteType::OUR);
    ASSERT_EQ(game->planning.buttonSubmit->visible, 1);

    game = std::make_unique<tGame>(scope->assets, scope->music, scratch->folders());
    game->init();
    game->levelSelector.currentLevel = 1;
    game->startLevel(chapter());
    game->level->id = 1;
    toNormal();
    EXPECT_EQ(game->planning.buttonSubmit->visible, 1);
    game->planning.selectedButton = game->planning.buttonSubmit;
    game->submit();
    EXPECT_TRUE(std::filesystem::exists(scratch->root / tPlanStore::wonFileName(1)));
}

TEST_F(WorkbenchPlanTest, AnUnusablePlanFileIsSetAsideAndTheChapterStartsEmpty) {
    const ChapterData data = twoCities();
    startChapter(data);
    toNormal();
    createArrow(*game, game->level->city(1), game->level->city(2), tRouteType::BOTH);
    const std::string good = readText(planFile());
    const std::string fingerprintLine = good.substr(good.find("# chapter-fingerprint"));

    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"a line the format does not have", good + "jump 1 2\n"},
        {"a city the chapter does not have", good + "create 1 9 1\n"},
        {"an action that cannot be done", good + "close 2 1\n"},
        {"a chapter changed since", "# chapter-fingerprint 0000000000000000\ncreate 1 2 1\n"},
    };
    for (const Case& c : cases) {
        game->exitLevel();
        writeText(planFile(), c.text);
        std::filesystem::remove(planFile().string() + ".bad");
        testing::internal::CaptureStdout();
        startChapter(data);
        in->pressKey(KEY_ESCAPE);
        frame();  // the opening conversation skipped: the plan is read here
        const std::string out = testing::internal::GetCapturedStdout();
        ASSERT_EQ(game->state, tGame::BRIEFPANEL) << c.what;
        EXPECT_TRUE(game->sim.events().empty()) << c.what;
        EXPECT_NE(out.find("cannot be used"), std::string::npos) << c.what << ": " << out;
        EXPECT_EQ(readText(planFile().string() + ".bad"), c.text) << c.what;
        EXPECT_FALSE(std::filesystem::exists(planFile())) << c.what;
        frame();
        EXPECT_NE(game->hint.Text.find(u"方案无法使用"), tText::npos) << c.what;
        in->pressKey(KEY_ESCAPE);
        frame();
        EXPECT_EQ(game->state, tGame::NORMAL) << c.what;
    }
}

// Nothing the game wrote is lost to a damaged file: the plan that last loaded takes its place, else
// the plan that passed review; the planning screen says which until the player acts.
TEST_F(WorkbenchPlanTest, AnUnusablePlanGivesWayToTheLastThatLoadedThenToTheWonPlan) {
    const ChapterData data = twoCities();
    startChapter(data);
    toNormal();
    createArrow(*game, game->level->city(1), game->level->city(2), tRouteType::BOTH);
    reenter(data);  // loads, so it is the plan that last loaded
    const std::string lastLoaded = logOf(*game);
    setTime(*game, 0.5f);
    createArrow(*game, game->level->city(2), game->level->city(1), tRouteType::OUR);
    ASSERT_NE(logOf(*game), lastLoaded);

    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::string log;
        const char16_t* notice;
    } cases[] = {
        {"the plan that last loaded", [] {}, lastLoaded, u"换回了上次可用的方案"},
        {"the won plan when the last loaded is damaged too",
         [&] {
             setTime(*game, 0.25f);
             createArrow(*game, game->level->city(2), game->level->city(1), tRouteType::OTHER);  // unlike the plan that last loaded
             writeText(scratch->root / tPlanStore::lastGoodFileName(1), "create 9 9 9\n");
             writeText(scratch->root / tPlanStore::wonFileName(1), readText(planFile()));
         },
         "", u"换回了通过审核的方案"},
    };
    for (const Case& c : cases) {
        c.prepare();
        const std::string won = c.log.empty() ? logOf(*game) : c.log;
        ASSERT_TRUE(c.log.empty() || won != logOf(*game)) << c.what;
        game->exitLevel();
        writeText(planFile(), "damaged\n");
        testing::internal::CaptureStdout();
        startChapter(data);
        toNormal();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(logOf(*game), won) << c.what;
        EXPECT_NE(out.find("is played instead"), std::string::npos) << c.what << ": " << out;
        frame();
        EXPECT_NE(game->hint.Text.find(c.notice), tText::npos) << c.what;
        frames(3);
        EXPECT_NE(game->hint.Text.find(c.notice), tText::npos) << c.what << ": shown until the player acts";
        in->pressKey(KEY_TAB);
        frame();
        EXPECT_EQ(game->hint.Text.find(c.notice), tText::npos) << c.what;
        // The damaged file is kept aside, and what was played is the kept plan from now on.
        bool keptAside = false;
        for (const auto& entry : std::filesystem::directory_iterator(scratch->root))
            keptAside |= entry.path().filename().string().starts_with("chapter01.plan.bad") && readText(entry.path()) == "damaged\n";
        EXPECT_TRUE(keptAside) << c.what;
        reenter(data);
        EXPECT_EQ(logOf(*game), won) << c.what;
    }
}

// Retry empties the plan even when the empty plan cannot be written over the kept one.
TEST_F(WorkbenchPlanTest, RetryStartsEmptyEvenWhenTheKeptFileCouldNotBeEmptied) {
    const ChapterData data = twoCities();
    startChapter(data);
    toNormal();
    createArrow(*game, game->level->city(1), game->level->city(2), tRouteType::BOTH);
    const std::string kept = readText(planFile());
    game->plans.forgetKept();  // as retry does, with the empty plan's save refused: the file keeps the route
    ASSERT_EQ(readText(planFile()), kept);
    game->bench.start(game->level);
    EXPECT_EQ(game->plans.restore(game->bench).outcome, tPlanStore::tRestore::NONE);
    EXPECT_TRUE(game->sim.events().empty());
}

TEST_F(WorkbenchPlanTest, RetryEmptiesTheKeptPlanAndExitKeepsIt) {
    const ChapterData data = twoCities();
    startChapter(data);
    toNormal();
    createArrow(*game, game->level->city(1), game->level->city(2), tRouteType::BOTH);
    reenter(data);  // exit keeps it
    ASSERT_EQ(game->sim.events().size(), 1u);

    game->clearPlan();
    game->reset();
    toNormal();
    EXPECT_TRUE(game->sim.events().empty());
    reenter(data);
    EXPECT_TRUE(game->sim.events().empty());
}

TEST_F(WorkbenchPlanTest, RedoByKeysAndButtonFollowsTheLog) {
    ChapterData data = twoCities();
    data.cities.push_back({u"丙城", 400, 260, 0.5f, 0.5f});
    startChapter(data);
    toNormal();
    // Routes on two pairs of cities: a route on a pair already joined would close that one first.
    const tCityRef a = game->level->city(1), b = game->level->city(2), c = game->level->city(3);
    auto key = [&](int code) {
        in->pressKey(code);
        frame();
    };
    auto redoButton = [&] {
        pointer(static_cast<float>(game->planning.buttonRedo->x + 5), static_cast<float>(game->planning.buttonRedo->y + 5));
        in->press(MOUSE_LEFT);
        frame();
        in->release(MOUSE_LEFT);
        frame();
    };
    auto create = [&](const tCityRef& from, const tCityRef& toward) {
        createArrow(*game, from, toward, tRouteType::BOTH);
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        std::size_t events;
        bool canRedo;
    };
    const Step steps[] = {
        {"create", [&] { create(a, b); }, 1, false},
        {"create another", [&] { create(a, c); }, 2, false},
        {"Ctrl+Z", [&] { key(KEY_Z | KEY_CTRL); }, 1, true},
        {"Ctrl+Z again", [&] { key(KEY_Z | KEY_CTRL); }, 0, true},
        {"Ctrl+Z with nothing left", [&] { key(KEY_Z | KEY_CTRL); }, 0, true},
        {"Ctrl+Y", [&] { key(KEY_Y | KEY_CTRL); }, 1, true},
        {"Ctrl+Shift+Z", [&] { key(KEY_Z | KEY_CTRL | KEY_SHIFT); }, 2, false},
        {"Ctrl+Y with nothing to redo", [&] { key(KEY_Y | KEY_CTRL); }, 2, false},
        {"Ctrl+Z", [&] { key(KEY_Z | KEY_CTRL); }, 1, true},
        {"the redo button", redoButton, 2, false},
        {"Ctrl+Z", [&] { key(KEY_Z | KEY_CTRL); }, 1, true},
        {"a new edit forgets what could be redone", [&] { create(c, b); }, 2, false},
        {"plain Z and Y do nothing", [&] { key(KEY_Z), key(KEY_Y); }, 2, false},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(game->sim.events().size(), s.events) << s.what;
        EXPECT_EQ(game->sim.canRedo(), s.canRedo) << s.what;
        EXPECT_EQ(game->planning.buttonRedo->active, s.canRedo ? 1 : 0) << s.what;
        EXPECT_EQ(game->planning.buttonUndo->active, s.events > 0 ? 1 : 0) << s.what;
    }
}

TEST_F(WorkbenchPlanTest, MusicKeysWorkOnEveryScreenAndAreKept) {
    const int start = game->settings.volume;
    in->pressKey(KEY_MINUS);
    in->pressKey(KEY_PAD_MINUS);
    frame();  // on the title
    EXPECT_EQ(game->settings.volume, start - 2);
    startChapter(twoCities());
    in->pressKey(KEY_EQUALS);
    frame();
    EXPECT_EQ(game->settings.volume, start - 1);
    EXPECT_GT(game->volumeIndicator.framesLeft, 0);
    in->pressKey(KEY_M);
    frame();
    EXPECT_TRUE(game->settings.muted);
    in->pressKey(KEY_PAD_PLUS);  // turning it up means the player wants to hear it
    frame();
    EXPECT_FALSE(game->settings.muted);
    EXPECT_EQ(game->settings.volume, start);
    in->pressKey(KEY_M);
    frame();

    tGame restarted(scope->assets, scope->music, scratch->folders());
    restarted.init();
    EXPECT_EQ(restarted.settings.volume, start);
    EXPECT_TRUE(restarted.settings.muted);
}

TEST_F(WorkbenchPlanTest, NoPlanIsReadOrWrittenWhenPlansAreNotKept) {
    const ChapterData data = twoCities();
    startChapter(data);
    toNormal();
    createArrow(*game, game->level->city(1), game->level->city(2), tRouteType::BOTH);
    ASSERT_TRUE(std::filesystem::exists(planFile()));
    const std::string kept = readText(planFile());

    game->keepsPlans = false;
    reenter(data);
    EXPECT_TRUE(game->sim.events().empty());
    createArrow(*game, game->level->city(2), game->level->city(1), tRouteType::BOTH);
    EXPECT_EQ(readText(planFile()), kept);
}

}  // namespace

namespace {

// The saved progress reads the same with the last chapter reached or passed; the settings file
// keeps which, so the selection still marks it passed after a restart.
TEST_F(WorkbenchPlanTest, TheLastChapterPassedStaysPassedAfterARestart) {
    game->levelSelector.setProgress(layout::kChapterCount + 1);
    game->levelSelector.currentLevel = layout::kChapterCount;
    startChapter(twoCities(), layout::kChapterCount);
    toNormal();
    game->planning.selectedButton = game->planning.buttonSubmit;
    game->submit();
    ASSERT_EQ(game->levelSelector.chapterLook(layout::kChapterCount), tLevelSelector::tChapterLook::PASSED);

    tGame restarted(scope->assets, scope->music, scratch->folders());
    restarted.init();
    EXPECT_EQ(restarted.levelSelector.chapterLook(layout::kChapterCount), tLevelSelector::tChapterLook::PASSED);
}

}  // namespace
