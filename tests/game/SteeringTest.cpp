// Steering the time cursor exactly: a drag snaps to the time line's edges (Shift drags free), [ and ]
// step it, the readout names the edge it sits on, and a chapter returned to finds the cursor, the
// people chosen and the pinned city as they were left.
#include <fstream>
#include <iterator>
#include "tests/support/GameFixture.h"
#include "model/BuiltInCatalogues.h"
#include "model/Text.h"
#include "ui/tTimebar.h"

namespace {

std::string readWhole(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SteeringTest : public GameTest {
public:
    // A famine from 0.2 to 0.4, and a route opened at 0.3 and closed at 0.6.
    void startPlannedChapter() {
        startChapter(twoCities());
        game->level->famines.push_back(std::make_shared<tFamine>(tFamine{0.2f, 0.4f, 0.9f, 1}));
        toNormal();
        setTime(*game, 0.3f);
        createArrow(*game, game->level->cities[0], game->level->cities[1], tRouteType::BOTH);
        setTime(*game, 0.6f);
        closeArrow(*game, game->sim.openRoutes().front());
        setTime(*game, 0.5f);
    }
    // A drag of the cursor from the middle of the bar to `x`, let go there.
    float dragTo(float x, bool shift) {
        pointer(400, 395);
        frame();
        in->press(MOUSE_LEFT);
        frame();
        EXPECT_EQ(game->state, tGame::DRAGTIMEBAR);
        in->holdShift(shift);
        pointer(x, 395);
        frame();
        const float t = game->sim.time();
        in->release(MOUSE_LEFT);
        in->holdShift(false);
        frame();
        return t;
    }
    float press(int key) {
        in->pressKey(key);
        frame();
        return game->sim.time();
    }
};

// Times are drawn at 207 + 395 t; the pointer's own time is (x - 204) / 400.
TEST_F(SteeringTest, DragSnapsToEdgesWithinAFewPixelsAndShiftDragsFree) {
    startPlannedChapter();
    struct Case {
        const char* edge;
        float x, snapped, free;
    };
    const Case cases[] = {
        {"the present", 205, 0.0f, 0.0025f},
        {"left of the bar", 150, 0.0f, 0.0f},
        {"the far past", 600, 1.0f, 0.99f},
        {"a famine's start", 289, 0.2f, 0.2125f},
        {"a famine's end", 362, 0.4f, 0.395f},
        {"a route opens", 327, 0.3f, 0.3075f},
        {"a route closes", 447, 0.6f, 0.6075f},
        {"five pixels off a famine's start", 291, 0.2175f, 0.2175f},
        {"no edge near", 400, 0.49f, 0.49f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(dragTo(c.x, false), c.snapped) << c.edge;
        EXPECT_FLOAT_EQ(dragTo(c.x, true), c.free) << c.edge << ", with Shift";
    }
}

TEST_F(SteeringTest, ReadoutNamesTheEdgeTheCursorSitsOn) {
    startPlannedChapter();
    const tCatalogue zh;
    const auto said = [&](float t, const char* edge) { return toUtf8(timeInTenths(t, zh)) + edge; };
    // On the bar while the pointer rests there: the famine's start, snapped to by a drag.
    dragTo(289, false);
    pointer(289, 395);
    rec->clear();
    frame();
    game->planning.drawPanels(*rec, game->planning.shownFor(*game));
    EXPECT_FALSE(rec->withPrefix("text " + said(0.2f, " · 饥荒开始") + " ").empty()) << rec->dump();

    const std::vector<tTimeEdge> edges = timeEdges(game->level->famines, game->sim);
    const std::pair<float, std::string> cases[] = {
        {0.0f, "现在"},
        {1.0f, "过去"},
        {0.4f, said(0.4f, " · 饥荒结束")},
        {0.3f, said(0.3f, " · 路线开启")},
        {0.6f, said(0.6f, " · 路线关闭")},
        {0.61f, said(0.61f, "")},
    };
    for (const auto& [t, words] : cases) EXPECT_EQ(toUtf8(cursorInWords(t, edgeAt(edges, t), zh)), words) << t;
    // In English too.
    const tCatalogue en = loadCatalogue(tLanguage::en, "game");
    ASSERT_GT(en.size(), 0u);
    EXPECT_EQ(toUtf8(cursorInWords(0.4f, edgeAt(edges, 0.4f), en)), "4/10 · famine ends");
}

TEST_F(SteeringTest, BracketsStepByAHundredthAndWithShiftByATenthToTheNextMark) {
    startChapter(twoCities());
    toNormal();
    struct Case {
        float from;
        int key;
        float to;
    };
    const Case cases[] = {
        {0.0f, KEY_RIGHT_BRACKET, 0.01f},
        {0.3f, KEY_RIGHT_BRACKET, 0.31f},
        {0.3f, KEY_LEFT_BRACKET, 0.29f},
        {0.305f, KEY_LEFT_BRACKET, 0.3f},   // off the marks: to the next one on that side
        {0.3f, KEY_RIGHT_BRACKET | KEY_SHIFT, 0.4f},
        {0.35f, KEY_LEFT_BRACKET | KEY_SHIFT, 0.3f},
        {0.0f, KEY_LEFT_BRACKET, 0.0f},     // the bar's ends hold
        {0.995f, KEY_RIGHT_BRACKET, 1.0f},
        {0.95f, KEY_RIGHT_BRACKET | KEY_SHIFT, 1.0f},
    };
    for (const Case& c : cases) {
        setTime(*game, c.from);
        EXPECT_FLOAT_EQ(press(c.key), c.to) << c.from << " key " << c.key;
    }
    // Ten steps of a hundredth land on the tenth exactly, as the readout names it.
    setTime(*game, 0.2f);
    for (int k = 0; k < 10; ++k) press(KEY_RIGHT_BRACKET);
    EXPECT_EQ(toUtf8(timeInTenths(game->sim.time(), tCatalogue{})), toUtf8(timeInTenths(0.3f, tCatalogue{})));

    // A step shows the readout for a while, the pointer far from the bar.
    pointer(100, 50);
    const std::string readout = "text " + toUtf8(timeInTenths(0.31f, tCatalogue{})) + " ";
    auto shown = [&] {
        rec->clear();
        game->planning.drawPanels(*rec, game->planning.shownFor(*game));
        return !rec->withPrefix(readout).empty();
    };
    press(KEY_RIGHT_BRACKET);
    EXPECT_TRUE(shown()) << rec->dump();
    frames(90);
    EXPECT_FALSE(shown());
}

// A replay of a recording made before snapping drags and keys as it was played then.
TEST_F(SteeringTest, RunsOfOlderRecordingsNeitherSnapNorStep) {
    startPlannedChapter();
    game->inputVersion = kFirstSnappingInput - 1;
    EXPECT_FLOAT_EQ(dragTo(289, false), 0.2125f);
    EXPECT_FLOAT_EQ(dragTo(205, false), 0.0025f);
    EXPECT_FLOAT_EQ(press(KEY_RIGHT_BRACKET), 0.0025f);
}

TEST_F(SteeringTest, CursorPeopleAndPinnedCityComeBackOnReturnAndAfterARestart) {
    startChapter(twoCities());
    toNormal();
    setTime(*game, 0.5f);
    createArrow(*game, game->level->cities[0], game->level->cities[1], tRouteType::BOTH);
    // The player's own way: the cursor dragged back to the left end, the Summerfolk chosen, a
    // city pinned.
    dragTo(205, false);
    press(KEY_RIGHT_BRACKET | KEY_SHIFT);
    press(KEY_RIGHT_BRACKET);
    game->planning.currentArrowType = tRouteType::OUR;
    game->planning.pinnedCity = game->level->cities[1];
    frame();
    const float left = game->sim.time();
    ASSERT_FLOAT_EQ(left, 0.11f);

    auto expectAsLeft = [&](const char* when) {
        EXPECT_EQ(game->sim.time(), left) << when;
        EXPECT_EQ(game->planning.currentArrowType, tRouteType::OUR) << when;
        EXPECT_EQ(game->planning.pinnedCity, game->level->cities[1]) << when;
        EXPECT_EQ(game->sim.allRoutes().size(), 1u) << when;
    };
    game->exitLevel();
    startChapter(twoCities());
    toNormal();
    expectAsLeft("on return");

    game->plans.flush();
    game.reset();
    game = std::make_unique<tGame>(scope->assets, scope->music, scratch->folders());
    game->init();
    startChapter(twoCities());
    toNormal();
    expectAsLeft("after a restart");

    // Retry empties the plan and starts the view afresh.
    game->clearPlan();
    game->reset();
    toNormal();
    EXPECT_EQ(game->sim.time(), 0.0f);
    EXPECT_EQ(game->planning.pinnedCity, nullptr);
}

// A view that does not read (a hand-edited file) is ignored; the plan still plays.
TEST_F(SteeringTest, AViewThatDoesNotReadIsIgnored) {
    startChapter(twoCities());
    toNormal();
    createArrow(*game, game->level->cities[0], game->level->cities[1], tRouteType::BOTH);
    game->plans.flush();
    const std::filesystem::path file = scratch->root / tPlanStore::fileName(1);
    for (const char* view : {"# view 2 1 1", "# view 0.5 7 1", "# view 0.5 1 3", "# view nan 1 1", "# view 0.5 1"}) {
        std::string text = readWhole(file);
        const std::size_t at = text.find("# view ");
        ASSERT_NE(at, std::string::npos);
        text.replace(at, text.find('\n', at) - at, view);
        std::ofstream(file) << text;
        game->exitLevel();
        startChapter(twoCities());
        toNormal();
        EXPECT_EQ(game->sim.time(), 0.0f) << view;
        EXPECT_EQ(game->planning.pinnedCity, nullptr) << view;
        EXPECT_EQ(game->sim.allRoutes().size(), 1u) << view;
        EXPECT_TRUE(game->planNotice.empty()) << view;
    }
}

}  // namespace
