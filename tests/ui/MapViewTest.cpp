// Map view and screen composition: cities, routes, hit tests, time bar, panel, and the order of a frame.
#include "tests/support/PaletteLines.h"
#include <cmath>
#include "tests/support/GameFixture.h"
#include "ui/MapView.h"

namespace {

TEST(DistanceToSegment, MeasuresToTheSegmentNotTheLine) {
    struct Case {
        double ax, ay, bx, by, px, py, expected;
    };
    const Case cases[] = {
        {0, 0, 100, 0, 50, 10, 10},        // beside the middle
        {0, 0, 100, 0, 110, 0, 10},        // beyond the far end: to that end
        {0, 0, 100, 0, -6, 8, 10},         // before the start: to the start
        {0, 0, 100, 0, 100, 0, 0},         // on an end
        {10, 10, 10, 10, 16, 18, 10},      // zero length: to the point itself
        {0, 0, 30, 40, 30, 40 + 3, 3},     // slanted, past the end
        {0, 0, 30, 40, 40, -30, 50},       // slanted, perpendicular through the start
    };
    for (const auto& c : cases)
        EXPECT_NEAR(distanceToSegment(c.ax, c.ay, c.bx, c.by, c.px, c.py), c.expected, 1e-9)
            << c.px << "," << c.py;
}

class MapTest : public GameTest {
public:
    tArrowRef route(int from, int toward, int type) {
        createArrow(*game, game->level->cities[from], game->level->cities[toward], static_cast<tRouteType>(type));
        for (const auto& arrow : game->sim.openRoutes())
            if (arrow->from == game->level->cities[from] && arrow->toward == game->level->cities[toward]) return arrow;
        ADD_FAILURE() << "route not open after creation";
        return std::make_shared<tArrow>();
    }
};

TEST_F(MapTest, RouteHitIncludesTenPixelsAndUsesStoredEndpoints) {
    startChapter(twoCities());
    toNormal();
    const tArrowRef r = route(0, 1, 3);  // (300, 100) to (500, 200)
    const tMapView& map = game->planning.map;
    EXPECT_TRUE(map.routeAt(*r, 300 - 6, 100 + 8));   // before the start, exactly 10 from it
    EXPECT_FALSE(map.routeAt(*r, 300 - 8, 100 - 7));  // before the start, just over 10
    EXPECT_TRUE(map.routeAt(*r, 508, 206));           // 10 past the far end
    EXPECT_TRUE(map.routeAt(*r, 400, 150 + 11));      // ~9.8 off the middle
    EXPECT_FALSE(map.routeAt(*r, 400, 150 + 12));
    tArrow point = *r;
    point.x2 = 300;
    point.y2 = 100;  // a zero-length route is hit around its one point
    EXPECT_TRUE(map.routeAt(point, 306, 108));
    EXPECT_FALSE(map.routeAt(point, 307, 108));
}

// The squares' sizes follow the populations, the hover mark comes from the view, not the city.
TEST_F(MapTest, CityDrawSquaresAndCross) {
    ChapterData data;
    data.cities = {{u"甲", 100, 120, 1.0f, 0.0f}};
    startChapter(data);
    const tCity& city = *game->level->cities[0];
    game->planning.map.hoveredCity = &city;
    rec->clear();
    game->planning.map.drawCity(*rec, city, game->sim.cityHistory(0)[0]);
    EXPECT_TRUE(rec->inOrder({colorLine(kColors.hover), "rect 90 110 20 20",        // hovered: the hover plate first
                              "image gfx/cross.png 100 120",                // the cross on the city
                              colorLine(kColors.summer), "line 68 88 132 88",       // a million of ours: half-size 32
                              "line 68 152 68 88", colorLine(kColors.outfolk),       // none of theirs: a diamond dot
                              "line 100 120 100 120"}))
        << rec->dump();

    // A quarter of a million is a half-size of 16.
    game->planning.map.clearHover();
    rec->clear();
    game->planning.map.drawCity(*rec, city, tPopulation{0.25f, 0.0f});
    EXPECT_TRUE(rec->contains("line 84 104 116 104"));
    EXPECT_FALSE(rec->contains("rect 90 110 20 20"));
}

TEST_F(MapTest, RouteColoursAndStretch) {
    startChapter(twoCities());
    toNormal();
    const tArrowRef r = route(0, 1, 1);
    rec->clear();
    game->planning.map.drawRoute(*rec, *r, 0, 0);
    const double dx = 300 - 500, dy = 100 - 200;
    const double angle = std::atan2(dy, dx) * 180 / 3.14159265358979;
    const double length = std::sqrt(dx * dx + dy * dy);
    // Stretched from the destination to the source at the route's angle, then the state put back.
    EXPECT_TRUE(rec->inOrder({colorLine(kColors.summer),
                              "scale " + formatNumbers({length / scope->assets.images.arrowImageWidth, 0.5}),
                              "rotation " + formatNumbers({angle}), "image gfx/arrow.png 500 200", "rotation 0",
                              "scale 1 1"}))
        << rec->dump();

    struct Case {
        int type;
        bool hovered;
        float px, py;
        std::string colour;
    };
    const Case cases[] = {
        {2, false, 0, 0, colorLine(kColors.outfolk)},
        {3, false, 0, 0, "color 255 255 255"},
        {1, true, 400, 150, colorLine(kColors.selection)},  // hovered, pointer on it
        {1, true, 400, 190, colorLine(kColors.warning)},    // grabbed and pulled off it
    };
    for (const auto& c : cases) {
        tArrow shown = *r;
        shown.arrowType = static_cast<tRouteType>(c.type);
        game->planning.map.hoveredRoute = c.hovered ? &shown : nullptr;
        rec->clear();
        game->planning.map.drawRoute(*rec, shown, static_cast<int>(c.px), static_cast<int>(c.py));
        EXPECT_EQ(rec->log.at(1), c.colour) << c.type << " " << c.hovered;
    }
}

TEST_F(MapTest, PlayScreenDrawOrderWithDefaults) {
    ChapterData data = twoCities();
    startChapter(data);
    auto famine = std::make_shared<tFamine>(tFamine{0.0f, 0.5f, 0.9f, 2});
    game->level->famines.push_back(famine);
    toNormal();
    route(0, 1, 3);
    rec->clear();
    game->draw(*rec);

    const std::vector<std::string> order = {
        "blend light",
        "image gfx/cross.png 300 100",  // cities
        "image gfx/cross.png 500 200",
        "rect 480 180 40 40",           // famine of city 2
        "image gfx/arrow.png 500 200",  // route
        // frame lines
        colorLine(kColors.frame), "alpha 0.6", "blend light", "linewidth 1", "line 20 0 20 336", "line 620 0 620 480",
        "line 0 336 184 336", "line 184 336 184 440", "line 184 364 620 364", "line 0 440 620 440",
        "line 0 445 620 445",
        // time bar
        "color 255 255 255", "alpha 0.6", "linewidth 1", "line 203 379 605 379", "line 605 379 605 411",
        colorLine(kColors.timeCursor), "line 207 384 207 384", "line 207 375 207 381", "line 207 409 207 415",
        colorLine(kColors.famine), "alpha 0.4", "rect 207 390 197.5 10",
        "alpha 0.8",
        // the bar's ends named above it
        "text 现在 204 366", "text 过去 580 366",
        // the plan strip: the route's lane, open over the whole time line
        "rect 207 414 395 6",
        // grid
        "alpha 0.2", "color 255 255 255", "tile gfx/grid.png 0 0",
        // panel
        "alpha 1", "text 全区域 40 352", "text 总计： 50 377", "text 2,250,000 100 377", colorLine(kColors.summer),
        "text 夏族： 50 392", "text 1,500,000 100 392", colorLine(kColors.outfolk), "text 外族： 50 407",
        "text 750,000 100 407",
        // buttons in list order, the chosen type hovered
        "image gfx/other.png 136 300", "image gfx/our.png 99 300", "image gfx/both.png 62 300",
        "image gfx/both.png 62 300", "image gfx/undo.png 468 340", "image gfx/sys.png 25 300",
        "image gfx/submit.png 190 340",
    };
    EXPECT_TRUE(rec->inOrder(order)) << rec->dump();
    // A route lasting to the end of the time line has only its start mark.
    EXPECT_EQ(rec->count("line 207 380 207 410"), 1);
    EXPECT_EQ(rec->count(colorLine(kColors.routeCloses)), 0);
    EXPECT_TRUE(rec->withPrefix("text 点击").empty());
    EXPECT_EQ(rec->count("rect 0 0 640 480"), 0);
    // Nothing is drawn cut off by the screen's left edge.
    EXPECT_TRUE(rec->withPrefix("line -").empty()) << rec->dump();
    EXPECT_TRUE(rec->withPrefix("frame -").empty()) << rec->dump();
}

TEST_F(MapTest, TimebarMarksCursorAndSelectedRoute) {
    ChapterData data = twoCities();
    data.cities.push_back({u"丙城", 100, 300, 1, 1});
    startChapter(data);
    toNormal();
    const tArrowRef r = route(0, 1, 3);
    setTime(*game, 0.5f);
    closeArrow(*game, r);
    auto flat = route(2, 0, 2);  // created and closed at the same time: no marks
    closeArrow(*game, flat);
    setTime(*game, 0.25f);
    game->planning.selectedArrow = r;
    rec->clear();
    game->planning.timebar.draw(*rec, tCatalogue{}, paletteOf(tPaletteId::STANDARD), game->sim.time(), game->level->famines, game->sim, game->planning.selectedArrow.get(), false);
    EXPECT_TRUE(rec->contains("line 207 384 305.75 384"));       // stretch to the cursor at 0.25
    EXPECT_TRUE(rec->contains("line 305.75 375 305.75 381"));
    EXPECT_TRUE(rec->inOrder({colorLine(kColors.routeOpens), "line 207 380 207 410", colorLine(kColors.routeCloses),
                              "line 404.5 380 404.5 410", "color 255 255 255", "line 207 395 404 395"}))
        << rec->dump();
    EXPECT_EQ(rec->count(colorLine(kColors.routeCloses)), 1);

    setTime(*game, 1.0f);
    rec->clear();
    game->planning.timebar.draw(*rec, tCatalogue{}, paletteOf(tPaletteId::STANDARD), game->sim.time(), game->level->famines, game->sim, game->planning.selectedArrow.get(), false);
    EXPECT_TRUE(rec->contains("line 207 384 602 384"));
}

TEST_F(MapTest, TimebarPointerMapping) {
    struct Case {
        int px;
        float expected;
    };
    const Case cases[] = {{204, 0}, {100, 0}, {304, 0.25f}, {604, 1}, {700, 1}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(game->planning.timebar.getOffset(c.px), c.expected) << c.px;
    EXPECT_EQ(game->planning.timebar.isIn(204, 380), 1);
    EXPECT_EQ(game->planning.timebar.isIn(604, 410), 1);
    EXPECT_EQ(game->planning.timebar.isIn(605, 410), 0);
    EXPECT_EQ(game->planning.timebar.isIn(300, 411), 0);
}

TEST_F(MapTest, CityPanelShowsFamineAndAmounts) {
    ChapterData data;
    data.cities = {{u"甲城", 100, 100, 1.5f, 0.0f}};
    startChapter(data);
    game->level->famines.push_back(std::make_shared<tFamine>(tFamine{0.0f, 0.5f, 0.9f, 1}));
    game->startPlan();  // the simulation takes the chapter as it now is
    toNormal();
    pointer(100, 100);
    frame();
    rec->clear();
    game->planning.drawPanels(*rec, game->planning.shownFor(*game));
    EXPECT_TRUE(rec->inOrder({"alpha 1", colorLine(kColors.famine), "text 甲城 (饥荒中) 40 352", "color 255 255 255",
                              "text 总计： 50 377", "text 1,500,000 100 377", "text 外族： 50 407", "text 0 100 407"}))
        << rec->dump();
}

TEST_F(MapTest, ConversationAndMenuScreens) {
    startChapter(twoCities());
    frames(3);
    rec->clear();
    game->draw(*rec);
    EXPECT_TRUE(rec->withPrefix("image gfx/cross.png").empty());  // no map during conversations
    EXPECT_TRUE(rec->inOrder({"tile gfx/grid.png 0 0", "image gfx/sys.png 25 300", colorLine(kColors.plate), "blend alpha",
                              "alpha 0.6", "rect 0 0 640 480", "image gfx/vesk.png 480 50",
                              "text 点击鼠标继续；Tab键或滚轮回看；Esc键跳过 15 455"}))
        << rec->dump();

    game->exitLevel();
    rec->clear();
    game->draw(*rec);
    EXPECT_TRUE(rec->withPrefix("text 点击").empty());  // no hint line on the selection
    EXPECT_TRUE(rec->withPrefix("tile ").empty());

    game->state = tGame::TERMINATE;
    rec->clear();
    game->draw(*rec);
    EXPECT_EQ(rec->log, std::vector<std::string>{"blend light"});
}

TEST_F(MapTest, RubberBandFromStartCityToPointer) {
    startChapter(twoCities());
    toNormal();
    pointer(300, 100);
    in->press(MOUSE_LEFT);
    frame();
    pointer(350.5f, 240.25f);
    frame();
    ASSERT_EQ(game->state, tGame::DRAGGING);
    rec->clear();
    game->draw(*rec);
    const int at = rec->indexOf("image gfx/arrow.png 350.5 240.25");
    ASSERT_GE(at, 4) << rec->dump();
    EXPECT_EQ(rec->log[at - 4], "color 255 255 255");
    EXPECT_EQ(rec->log[at - 3], "alpha 1");
    EXPECT_EQ(rec->log[at + 1], "rotation 0");
}

}  // namespace
