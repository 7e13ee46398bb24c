// What the play screens tell the player: target verdicts and count, the time ruler and its words,
// closed routes kept as ghosts, legible names, the peoples' legend, and the chapter cells' looks.
#include "tests/support/PaletteLines.h"
#include <map>
#include <filesystem>
#include <functional>
#include "tests/support/GameFixture.h"
#include "model/tLevelLoader.h"
#include "ui/MapView.h"

namespace {

namespace fs = std::filesystem;

class FeedbackTest : public GameTest {
public:
    void startTestChapter() { startFixtureChapter(); }
    void addTarget(int city, int people, int type, float amount) {
        auto target = std::make_shared<tWinCond>();
        target->level = game->level.get();
        target->cityId = city;
        target->peopleId = people;
        target->condType = type;
        target->number = amount;
        game->level->winConds.push_back(target);
    }
    void drawWinningRoute() {
        createArrow(*game, game->level->cities[1], game->level->cities[0], tRouteType::BOTH);
    }
    std::vector<std::string> texts() const { return rec->withPrefix("text "); }
};

TEST_F(FeedbackTest, BriefShowsEachTargetsVerdictAndFarPastCount) {
    startTestChapter();
    addTarget(0, 2, 0, 1.0f);  // all cities: fewer than 1,000,000 of the other people: always holds
    addTarget(9, 1, 1, 1.0f);  // names no city: nothing to compare
    toNormal();
    game->showBrief(true);
    rec->clear();
    game->draw(*rec);
    // Panel at (50, 40), 380 wide: mark at x 65, target at 81, count ending at 415.
    const std::string first = toUtf8(game->level->winConds[0]->ToString(tCatalogue{}));
    const std::string cross = "line 67 107 73 113", tick = "line 66 111 69 114";
    EXPECT_TRUE(rec->inOrder({"color 255 255 255", "alpha 0.6", cross, colorLine(kColors.summer), "alpha 1",
                              "text " + first + " 81 104", "alpha 0.8"}))
        << rec->dump();
    EXPECT_TRUE(rec->contains("text 现为 0 " + formatNumbers({415.0 - 4 * 12}) + " 104")) << rec->dump();
    EXPECT_TRUE(rec->inOrder({colorLine(kColors.targetMet), "line 66 131 69 134", colorLine(kColors.outfolk), "alpha 0.8"})) << rec->dump();
    rec->clear();
    game->brief.draw(*rec, game->level.get(), game->level->id, readTargets(game->level.get(), game->sim));
    // The target naming no city gets neither a mark nor a count.
    EXPECT_EQ(texts().size(), 2u + 3 + 2) << rec->dump();  // heading, caption, targets, counts
    EXPECT_TRUE(rec->withPrefix("line 66 151").empty() && rec->withPrefix("line 67 147").empty()) << rec->dump();

    drawWinningRoute();
    const auto readings = readTargets(game->level.get(), game->sim);
    ASSERT_EQ(readings.size(), 3u);
    EXPECT_TRUE(readings[0].holds);
    EXPECT_GT(readings[0].people, 100000);
    rec->clear();
    game->draw(*rec);
    EXPECT_TRUE(rec->inOrder({colorLine(kColors.targetMet), tick})) << rec->dump();
    EXPECT_FALSE(rec->contains(cross));
    // The count shown is the shown history's, a person or so from the float count compared.
    EXPECT_LE(std::abs(readings[0].shown - readings[0].people), 2);
    EXPECT_TRUE(rec->contains("text 现为 " + toUtf8(formatPeople(readings[0].shown)) + " " +
                              formatNumbers({415.0 - 12.0 * (3 + formatPeople(readings[0].shown).size())}) + " 104"))
        << rec->dump();
    EXPECT_EQ(game->planning.buttonSubmit->visible, 1);  // the verdicts agree with the submit test
}

TEST_F(FeedbackTest, BriefStaysClearOfTheButtonRowBelowIt) {
    startTestChapter();
    for (int i = 0; i < 6; ++i) addTarget(1, 1, 1, 0.1f);  // seven targets, the most a chapter has
    toNormal();
    game->showBrief(true);
    rec->clear();
    game->draw(*rec);
    const int top = game->planning.buttonSys->y;
    EXPECT_LT(game->brief.y + game->brief.h, top);
    for (const auto& button : {game->brief.buttonContinue, game->brief.buttonReset, game->brief.buttonExit}) {
        EXPECT_LT(button->y + button->h, game->brief.y + game->brief.h);
        // The seventh row (from y + 64, 20 apart, a line high) leaves a clear band above the buttons.
        const int lineHeight = game->assets.font ? game->assets.font->lineHeight : 15;
        EXPECT_GE(button->y, game->brief.y + 64 + 6 * 20 + lineHeight + 12) << "the seventh target crowds the buttons";
    }
}

// Ten thousand targets on a city with a name of a thousand characters: the panel draws the rows
// that fit, each cut to its width, and says how many it leaves out; a frame stays small.
TEST_F(FeedbackTest, BriefDrawsOnlyWhatFitsAndSaysHowManyMore) {
    startTestChapter();
    game->level->cities[0]->name = tText(1000, u'城');
    for (int i = 0; i < 10000; ++i) addTarget(i % 2 ? 1 : 2, 1, 1, 0.1f);  // after the chapter's own one
    toNormal();
    game->showBrief(true);
    rec->clear();
    game->brief.draw(*rec, game->level.get(), game->level->id, readTargets(game->level.get(), game->sim));
    std::size_t characters = 0;
    for (const std::string& line : texts()) characters += fromUtf8(line).size();
    EXPECT_LT(characters, 1000u) << rec->dump();
    EXPECT_TRUE(rec->contains("text 另有 9995 个目标未列出 81 224")) << rec->dump();
    // Six rows, at the usual places; the long ones end in the mark and stay inside the panel.
    const int room = layout::kBriefTextRight - layout::kBriefTextX;
    int rows = 0;
    for (const auto& target : game->level->winConds) {
        if (rows == 6) break;
        const std::string y = std::to_string(104 + 20 * rows++);
        const std::string full = toUtf8(target->ToString(tCatalogue{}));
        bool drawn = false;
        for (const std::string& line : texts()) {
            if (line.size() < 5 + y.size() || line.compare(line.size() - y.size(), y.size(), y) != 0 ||
                line.find(" 81 ") == std::string::npos)
                continue;
            const std::string shown = line.substr(5, line.rfind(" 81 ") - 5);
            drawn = true;
            if (target->cityId == 2) {
                EXPECT_EQ(shown, full);
            } else {
                EXPECT_EQ(shown.substr(shown.size() - 3), "…") << shown;
                EXPECT_LE(rec->textWidth(fromUtf8(shown)), room);
                EXPECT_GT(rec->textWidth(fromUtf8(shown)), room - 24) << "cut shorter than it needs";
            }
        }
        EXPECT_TRUE(drawn) << "row " << rows << "\n" << rec->dump();
    }
    EXPECT_TRUE(rec->withPrefix("text").size() <= 2u + 6 * 2 + 1) << rec->dump();
}

TEST_F(FeedbackTest, TargetCountOnThePlanningScreenOnly) {
    startTestChapter();
    addTarget(0, 2, 0, 1.0f);
    frame();
    rec->clear();
    game->draw(*rec);
    EXPECT_TRUE(rec->withPrefix("text 目标").empty());  // not over a conversation

    toNormal();
    rec->clear();
    game->draw(*rec);
    EXPECT_TRUE(rec->inOrder({"color 255 255 255", "alpha 0.8", "text 目标 1/2 " + formatNumbers({615.0 - 6 * 12}) +
                                                                     " 455"}))
        << rec->dump();
    drawWinningRoute();
    rec->clear();
    game->draw(*rec);
    EXPECT_TRUE(rec->inOrder({colorLine(kColors.targetMet), "alpha 0.8", "text 目标 2/2 543 455"})) << rec->dump();
}

TEST_F(FeedbackTest, TimeInTheConversationsWords) {
    const std::pair<float, const char16_t*> cases[] = {
        {0.0f, u"现在"},   {0.0025f, u"不到一格"}, {0.1f, u"一格"},    {0.3f, u"三格"},     {0.3025f, u"三格"},
        {0.31f, u"三格多"}, {0.29f, u"近三格"},    {0.5f, u"五格"},    {0.97f, u"近十格"}, {1.0f, u"过去"},
        {-1.0f, u"现在"},  {2.0f, u"过去"},
    };
    for (const auto& [t, words] : cases) EXPECT_EQ(toUtf8(timeInTenths(t, tCatalogue{})), toUtf8(words)) << t;
}

TEST_F(FeedbackTest, TimebarRulerAndReadoutWhileThePointerIsOnIt) {
    startChapter(twoCities());
    toNormal();
    setTime(*game, 0.3f);
    pointer(100, 50);
    rec->clear();
    frame();  // the pointer reaches the game with a frame
    game->planning.drawPanels(*rec, game->planning.shownFor(*game));
    // Tenths on the inner scale (207 + 395 t), under the bar; the half is longer.
    EXPECT_TRUE(rec->contains("line 247 411 247 413"));
    EXPECT_TRUE(rec->contains("line 405 411 405 414"));
    EXPECT_TRUE(rec->contains("line 563 411 563 413"));
    EXPECT_TRUE(rec->withPrefix("text 三格").empty());

    pointer(400, 395);
    rec->clear();
    frame();  // the pointer reaches the game with a frame
    game->planning.drawPanels(*rec, game->planning.shownFor(*game));
    // Beside the cursor (at 325.5), above the bar.
    EXPECT_TRUE(rec->inOrder({colorLine(kColors.timeCursor), "alpha 1", "text 三格 329.5 366"})) << rec->dump();

    // Near the right end the words go to the cursor's left; while dragging they follow the cursor.
    in->press(MOUSE_LEFT);
    frame();
    ASSERT_EQ(game->state, tGame::DRAGTIMEBAR);
    pointer(604, 500);
    frame();
    rec->clear();
    frame();  // the pointer reaches the game with a frame
    game->planning.drawPanels(*rec, game->planning.shownFor(*game));
    EXPECT_TRUE(rec->contains("text 过去 " + formatNumbers({602.0 - 4 - 24}) + " 366")) << rec->dump();
}

TEST_F(FeedbackTest, RouteMarksAreFlaggedPolesUnlikeFamineBands) {
    startChapter(twoCities());
    game->level->famines.push_back(std::make_shared<tFamine>(tFamine{0.2f, 0.4f, 0.9f, 1}));
    toNormal();
    setTime(*game, 0.2f);
    createArrow(*game, game->level->cities[0], game->level->cities[1], tRouteType::BOTH);
    setTime(*game, 0.6f);
    closeArrow(*game, game->sim.openRoutes().front());
    rec->clear();
    frame();  // the pointer reaches the game with a frame
    game->planning.drawPanels(*rec, game->planning.shownFor(*game));
    EXPECT_TRUE(rec->inOrder({colorLine(kColors.famine), "alpha 0.4", "rect 286 390 79 10"})) << rec->dump();
    // Start at 286: pole and a flag at the top to its right; end at 444: pole and a flag at the bottom.
    EXPECT_TRUE(rec->inOrder({colorLine(kColors.routeOpens), "line 286 380 286 410", "rect 286 380 4 3", colorLine(kColors.routeCloses),
                              "line 444 380 444 410", "rect 441 407 4 3"}))
        << rec->dump();
}

TEST_F(FeedbackTest, ClosedRoutesStayAsGhosts) {
    startChapter(twoCities());
    toNormal();
    std::map<const tArrow*, float> ends;
    auto route = [&](int from, int toward, float start, float end) {
        auto r = std::make_shared<tArrow>();
        r->from = game->level->cities[from];
        r->toward = game->level->cities[toward];
        r->arrowType = tRouteType::OUR;
        r->startTime = start;
        ends[r.get()] = end;
        return tArrowRef(r);
    };
    const auto endTime = [&](const tArrow& r) { return ends.at(&r); };
    const auto closed = route(0, 1, 0.1f, 0.3f), later = route(1, 0, 0.6f, 1.0f), flat = route(1, 0, 0.2f, 0.2f);
    const auto replaced = route(0, 1, 0.0f, 0.1f), open = route(0, 1, 0.1f, 1.0f);
    const tList<const tArrow> all = {closed, later, flat, replaced, open};
    struct Case {
        float time;
        tList<const tArrow> open, ghosts;
    };
    const Case cases[] = {
        {0.05f, {replaced}, {}},                 // nothing has closed yet
        {0.3f, {open}, {flat}},                  // closed and replaced: hidden by open, on the same pair and way
        {0.5f, {}, {closed, flat, replaced}},    // closed exactly at 0.3 and at 0.1: ghosts
        {0.7f, {later}, {closed, replaced}},     // flat is hidden by later, on the same pair and way
    };
    for (const auto& c : cases) EXPECT_EQ(ghostRoutes(all, c.open, c.time, endTime), c.ghosts) << c.time;

    // On the map: faint, in the route's colour, under the routes in force.
    createArrow(*game, game->level->cities[0], game->level->cities[1], tRouteType::OTHER);
    setTime(*game, 0.5f);
    closeArrow(*game, game->sim.openRoutes().front());
    setTime(*game, 0.8f);
    ASSERT_TRUE(game->sim.openRoutes().empty());
    rec->clear();
    game->draw(*rec);
    EXPECT_TRUE(rec->inOrder({"alpha 0.5", colorLine(kColors.outfolk), "image gfx/arrow.png 500 200", "alpha 1"}))
        << rec->dump();
}

TEST_F(FeedbackTest, CityNamesOnPlatesAfterEverySquare) {
    startChapter(twoCities());
    toNormal();
    rec->clear();
    game->draw(*rec);
    const int lastSquare = rec->indexOf(colorLine(kColors.outfolk), rec->indexOf("image gfx/cross.png 500 200"));
    const int name = rec->indexOf("text 甲城 304 75");
    ASSERT_GE(lastSquare, 0);
    ASSERT_GT(name, lastSquare) << rec->dump();
    EXPECT_TRUE(rec->inOrder({"blend alpha", colorLine(kColors.plate), "alpha 0.7", "rect 302 74 28 17", "blend light",
                              "color 255 255 255", "alpha 0.85", "text 甲城 304 75"}))
        << rec->dump();
    pointer(500, 200);
    frame();
    rec->clear();
    game->draw(*rec);
    EXPECT_TRUE(rec->inOrder({"alpha 1", "text 乙城 504 175"})) << rec->dump();  // the hovered city's name is brighter
}

TEST_F(FeedbackTest, PanelLegendShowsEachPeoplesMapColourAndMark) {
    startChapter(twoCities());
    toNormal();
    rec->clear();
    game->planning.drawPanels(*rec, game->planning.shownFor(*game));
    // 夏族's square, 外族's diamond of the same area, each in its people's colour.
    EXPECT_TRUE(rec->inOrder({"text 夏族： 50 392", "text 外族： 50 407", "linewidth 2", colorLine(kColors.summer),
                              "line 37 395 45 395", "line 37 403 37 395", colorLine(kColors.outfolk),
                              "line 41 408.343 46.6569 414", "line 35.3431 414 41 408.343"}))
        << rec->dump();
}

TEST_F(FeedbackTest, ChapterCellsShowLockedPassedAndNext) {
    using Look = tLevelSelector::tChapterLook;
    struct Case {
        int passed;
        bool lastPassed;
        std::vector<std::pair<int, Look>> looks;
    };
    const Case cases[] = {
        {1, false, {{1, Look::NEXT}, {2, Look::LOCKED}, {20, Look::LOCKED}}},
        {5, false, {{4, Look::PASSED}, {5, Look::NEXT}, {6, Look::LOCKED}}},
        {21, false, {{19, Look::PASSED}, {20, Look::NEXT}}},  // chapter 20 reached, not yet passed
        {21, true, {{19, Look::PASSED}, {20, Look::PASSED}}},
    };
    for (const auto& c : cases) {
        game->levelSelector.passedLevel = c.passed;
        game->levelSelector.lastChapterPassed = c.lastPassed;
        for (const auto& [n, look] : c.looks)
            EXPECT_EQ(game->levelSelector.chapterLook(n), look) << c.passed << " chapter " << n;
    }

    // Submitting chapter 20 passes it.
    game->levelSelector.lastChapterPassed = false;
    game->levelSelector.currentLevel = 20;
    game->levelSelector.advance();
    EXPECT_EQ(game->levelSelector.chapterLook(20), Look::PASSED);

    // Drawn: passed cells filled, the next one hollow, locked ones dim with a padlock.
    game->state = tGame::SELECTLEVEL;
    game->levelSelector.passedLevel = 2;
    game->levelSelector.lastChapterPassed = false;
    rec->clear();
    game->draw(*rec);
    EXPECT_TRUE(rec->inOrder({colorLine(kColors.timeCursor), "alpha 0.35", "rect 85 114 6.75 22"})) << rec->dump();
    EXPECT_EQ(rec->withPrefix("rect 109.75 114").size(), 0u);  // chapter 2: hollow
    const int hollow = rec->indexOf("line 109.75 114 116.5 114");
    ASSERT_GT(hollow, 0);
    EXPECT_EQ(rec->log[hollow - 1], "alpha 1");
    EXPECT_EQ(rec->count("alpha 0.25"), 18);                    // the locked cells' outlines
    EXPECT_EQ(rec->withPrefix("rect ").size(), 1u + 18u);       // one filled box, 18 padlock bodies
}

// Every edit says on the hint line what it did, in the player's words, with the way back, for a
// few seconds; grabbing a route at the present warns that closing it there leaves it acting nowhere.
TEST_F(FeedbackTest, EveryEditSaysWhatItDidAndHowToTakeItBack) {
    startTestChapter();
    toNormal();
    const tCityRef jia = game->level->city(1), yi = game->level->city(2);
    struct Step {
        const char* what;
        std::function<void()> edit;
        const char16_t* said;
    } steps[] = {
        {"create", [&] { createArrow(*game, yi, jia, tRouteType::BOTH); }, u"画了两族路线 乙城→甲城；Ctrl+Z 撤销"},
        {"replace", [&] { createArrow(*game, jia, yi, tRouteType::OUR); },
         u"画了夏族路线 甲城→乙城，取代了 两族路线 乙城→甲城；Ctrl+Z 撤销"},
        {"close",
         [&] {
             setTime(*game, 0.5f);
             closeArrow(*game, game->sim.openRoutes().at(0));
         },
         u"夏族路线 甲城→乙城的起始时间设在五格；Ctrl+Z 撤销"},
        {"reopen", [&] { openArrow(*game, game->sim.allRoutes().at(0)); }, u"重新打开了夏族路线 甲城→乙城；Ctrl+Z 撤销"},
        {"remove", [&] { removeArrow(*game, game->sim.openRoutes().at(0)); }, u"删除了夏族路线 甲城→乙城；Ctrl+Z 撤销"},
        {"undo", [&] { undoEvent(*game); }, u"撤销了：删除夏族路线 甲城→乙城；Ctrl+Y 重做"},
        {"redo", [&] { redoEvent(*game); }, u"重做了：删除夏族路线 甲城→乙城；Ctrl+Z 撤销"},
        {"nothing to redo", [&] { redoEvent(*game); }, u"没有可以重做的"},
        {"undo a replacement", [&] {
             undoEvent(*game);
             undoEvent(*game);
             undoEvent(*game);
             undoEvent(*game);
         },
         u"撤销了：画夏族路线 甲城→乙城；Ctrl+Y 重做"},
        {"drawn in the past", [&] {
             setTime(*game, 0.3f);
             createArrow(*game, jia, yi, tRouteType::OUR);
         },
         u"画了夏族路线 甲城→乙城，从三格起作用，取代了 两族路线 乙城→甲城；Ctrl+Z 撤销"},
        {"close at the present",
         [&] {
             setTime(*game, 0.0f);
             createArrow(*game, yi, jia, tRouteType::BOTH);
             closeArrow(*game, game->sim.openRoutes().at(0));
         },
         u"两族路线 乙城→甲城在“现在”关闭，不再起作用；Ctrl+Z 撤销"},
    };
    for (const Step& step : steps) {
        step.edit();
        frame();
        EXPECT_EQ(game->hint.Text, step.said) << step.what;
    }
    frames(240);
    EXPECT_EQ(game->hint.Text, u"");

    // A route grabbed at the present, then at a later time.
    undoEvent(*game);
    setTime(*game, 0.0f);
    pointer(325, 150);
    frame();
    in->press(MOUSE_LEFT);
    frame();
    ASSERT_EQ(game->state, tGame::DRAGARROW);
    EXPECT_NE(game->hint.Text.find(u"不起作用"), tText::npos);
}

// A route and its reverse on the map (here one open, one a ghost) lie side by side, each to its
// right, so both are seen and each can be picked; a lone route runs straight between its cities.
TEST_F(FeedbackTest, OppositeRoutesLieSideBySideAndEachCanBePicked) {
    startTestChapter();
    toNormal();
    const tCityRef jia = game->level->city(1), yi = game->level->city(2);
    createArrow(*game, yi, jia, tRouteType::BOTH);
    const tArrowRef west = game->sim.openRoutes().at(0);
    EXPECT_EQ(game->planning.map.shiftOf(*west).second, 0.0f);
    setTime(*game, 0.5f);
    createArrow(*game, jia, yi, tRouteType::OUR);
    const tArrowRef east = game->sim.openRoutes().at(0);
    ASSERT_NE(east, west);
    EXPECT_LT(game->planning.map.shiftOf(*west).second, -3.0f);  // heading west, its right is up the screen
    EXPECT_GT(game->planning.map.shiftOf(*east).second, 3.0f);
    rec->clear();
    game->draw(*rec);
    bool westDrawnAside = false;
    for (const auto& line : rec->withPrefix("image gfx/arrow.png"))
        westDrawnAside |= line.find(" 200 " + formatNumbers({150.0 + game->planning.map.shiftOf(*west).second})) != std::string::npos;
    EXPECT_TRUE(westDrawnAside) << rec->dump();

    // A right-click on the ghost's line reopens the ghost, even within reach of the open route.
    pointer(325, 147);
    frame();
    in->click(MOUSE_RIGHT);
    frame();
    EXPECT_EQ(game->sim.openRoutes(), (tList<const tArrow>{west}));
}

}  // namespace

namespace {

// Resting the pointer on a route says how many people it moves for each tenth of the bar: in the
// fixture, 50 over a squared length of 250², for 20 slices, 16,000 of our people.
TEST_F(FeedbackTest, ARouteUnderThePointerSaysHowManyPeopleItMoves) {
    startFixtureChapter();
    toNormal();
    createArrow(*game, game->level->city(2), game->level->city(1), tRouteType::OUR);
    pointer(325, 150);  // on the route, between the cities
    frames(300);        // after the edit's own note has gone
    EXPECT_EQ(toUtf8(game->hint.Text), "乙城→甲城：往过去看，时间条每一格约带回 夏族 16,000 人（以甲城现有的为限）");
    pointer(325, 250);  // off it: nothing said
    frame();
    EXPECT_EQ(game->hint.Text, u"");
}

}  // namespace
