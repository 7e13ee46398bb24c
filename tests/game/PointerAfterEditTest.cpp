// An edit made by key while the pointer rests: what the pointer rests on is found again, so no
// press acts on a button the edit hid or a route it took away, and a route it brought back can be
// grabbed at once. The review is entered only by a plan that meets every target.
#include <filesystem>
#include <functional>
#include "tests/support/GameFixture.h"
#include "model/tLevelLoader.h"

namespace {

namespace fs = std::filesystem;

// The fixture chapter: 甲城 at (200, 150), 乙城 at (450, 150); a route from 乙城 toward 甲城 wins.
constexpr float kJia[] = {200, 150}, kYi[] = {450, 150}, kRouteMiddle[] = {325, 150}, kSubmit[] = {222, 351};

class PointerAfterEditTest : public GameTest {
public:
    void startFixture() {
        startFixtureChapter();
        toNormal();
    }
    void at(const float* p) { pointer(p[0], p[1]); }
    void drag(const float* from, const float* to) {
        at(from);
        in->press(MOUSE_LEFT);
        frame();
        at(to);
        frame();
        in->release(MOUSE_LEFT);
        frame();
    }
    void key(int k) {
        in->pressKey(k);
        frame();
    }
    void click() {
        in->press(MOUSE_LEFT);
        frame();
        in->release(MOUSE_LEFT);
        frame();
    }
};

TEST_F(PointerAfterEditTest, KeysThatEditLeaveNothingStaleUnderAStillPointer) {
    struct Case {
        const char* what;
        std::function<void(PointerAfterEditTest&)> steps;
        std::function<void(PointerAfterEditTest&)> check;
    } cases[] = {
        {"Ctrl+Z hides 提交; a click there then does nothing",
         [](PointerAfterEditTest& t) {
             t.drag(kYi, kJia);
             ASSERT_EQ(t.game->planning.buttonSubmit->visible, 1);
             t.at(kSubmit);
             t.frame();
             t.key(KEY_Z | KEY_CTRL);
             t.click();
         },
         [](PointerAfterEditTest& t) {
             EXPECT_EQ(t.game->state, tGame::NORMAL);
             EXPECT_EQ(t.game->levelSelector.passedLevel, 1);
             EXPECT_EQ(t.game->planning.buttonSubmit->visible, 0);
             EXPECT_FALSE(fs::exists(t.scratch->root / tPlanStore::wonFileName(1)));
         }},
        {"Ctrl+Z takes away the route under the pointer; a press there then leaves the log alone",
         [](PointerAfterEditTest& t) {
             t.drag(kYi, kJia);
             t.at(kRouteMiddle);
             t.frame();
             ASSERT_TRUE(t.game->planning.selectedArrow);
             t.key(KEY_Z | KEY_CTRL);
             t.click();
         },
         [](PointerAfterEditTest& t) {
             EXPECT_EQ(t.game->state, tGame::NORMAL);
             EXPECT_TRUE(t.game->sim.events().empty());
             EXPECT_TRUE(t.game->sim.canRedo());  // nothing new was made, so the route can come back
             t.key(KEY_Y | KEY_CTRL);
             EXPECT_EQ(t.game->sim.openRoutes().size(), 1u);
         }},
        {"Ctrl+Y brings a route back under the pointer; it can be grabbed at once",
         [](PointerAfterEditTest& t) {
             t.drag(kYi, kJia);
             t.at(kRouteMiddle);
             t.frame();
             t.key(KEY_Z | KEY_CTRL);
             t.key(KEY_Y | KEY_CTRL);
             t.in->press(MOUSE_LEFT);
             t.frame();
         },
         [](PointerAfterEditTest& t) {
             EXPECT_EQ(t.game->state, tGame::DRAGARROW);
             ASSERT_EQ(t.game->sim.openRoutes().size(), 1u);
             EXPECT_EQ(t.game->planning.selectedArrow, t.game->sim.openRoutes()[0]);
             EXPECT_EQ(t.game->planning.map.hoveredRoute, t.game->sim.openRoutes()[0].get());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();  // each case on a game and folder of its own
        SetUp();
        startFixture();
        c.steps(*this);
        c.check(*this);
    }
}

// Whatever the button shows, 提交 starts the review only when the plan meets every target now.
TEST_F(PointerAfterEditTest, SubmitChecksTheTargetsAgain) {
    startFixture();
    ASSERT_FALSE(game->sim.targetsMet());
    game->planning.buttonSubmit->setVisible(true);  // shown by mistake
    at(kSubmit);
    click();
    EXPECT_EQ(game->state, tGame::NORMAL);
    EXPECT_EQ(game->levelSelector.passedLevel, 1);
    EXPECT_EQ(game->planning.buttonSubmit->visible, 0);

    drag(kYi, kJia);
    at(kSubmit);
    click();
    EXPECT_EQ(game->state, tGame::REVIEW);
    EXPECT_EQ(game->levelSelector.passedLevel, 2);
}

}  // namespace
