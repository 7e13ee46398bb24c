// Each screen drawn with its static layers kept as one picture equals the same screen drawn call by
// call, pixel for pixel, with the game's own art, font and chapter on a real OpenGL context.
#include <gtest/gtest.h>
#include "tests/support/Ci.h"
#include <unistd.h>
#include <cstdlib>
#include <functional>
#include "app/Resources.h"
#include "ui/Paint.h"
#include "app/Shell.h"
#include "game/tGame.h"
#include "model/tLevelLoader.h"
#include "platform/gl/GlDrawLayer.h"
#include "headless/tScriptedInput.h"
#include "platform/sdl/SdlDisplay.h"

namespace {

// Keeps each frame as it was drawn, instead of showing it.
class tFrameKeeper final : public tShellHost {
public:
    explicit tFrameKeeper(tGlDrawLayer& layer) : layer(layer) {}
    void waitForNextFrame() override { frame = layer.readFrame(); }
    void sleepMs(int) override {}
    std::vector<uint8_t> frame;

private:
    tGlDrawLayer& layer;
};

class ScreenPictureTest : public ::testing::Test {
protected:
    // One context and one game for the suite: Mesa does not survive a second context in a process.
    static inline tGlDrawLayer* layer = nullptr;
    static inline tSdlDisplay* display = nullptr;
    static inline tScriptedInput* pointer = nullptr;
    static inline tGame* game = nullptr;
    static inline tAssets* assets = nullptr;
    static inline tMusicDeck* music = nullptr;
    static inline std::string unavailable;

    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (chdir(VELDRANE_SOURCE_DIR) != 0) {
            unavailable = "no source folder";
            return;
        }
        layer = new tGlDrawLayer;
        display = new tSdlDisplay;
        pointer = new tScriptedInput;
        std::string error;
        if (!tSdlDisplay::startVideo(error)) {
            unavailable = "no video: " + error;
            return;
        }
        // Loaded for the rest of the process (SDL is not shut down either, which would unload it):
        // unloading also unloads Mesa's driver, whose process-long memory would then show as
        // leaked, with no names left to tell it from ours.
        SDL_GL_LoadLibrary(nullptr);
        if (!display->open("test", true, *layer, error)) {
            unavailable = "no OpenGL context: " + error;
            return;
        }
        layer->setPresentHook({});  // frames are read back, never swapped
        layer->selectTarget(640, 480);
        registerLoaderScript();
        assets = new tAssets(loadResources(*layer));
        music = new tMusicDeck;
        pointer->setPointer(300, 150);
        game = new tGame(*assets, *music, tPlayerFolders{});
        // It runs in the source folder, where a game would keep its files: it must keep none.
        game->writesFiles = false;
        game->keepsPlans = false;
        game->init();
    }
    static void TearDownTestSuite() {
        delete game;
        delete music;
        delete assets;
        delete pointer;
        delete display;
        delete layer;
    }

    void SetUp() override {
        // On a developer's machine without a display this is skipped; in CI it must run.
        if (!unavailable.empty()) {
            if (runningInCi()) FAIL() << unavailable;
            GTEST_SKIP() << unavailable;
        }
    }

    // One frame through the game's frame loop, with or without the kept picture.
    std::vector<uint8_t> drawFrame(bool keep) {
        layer->keepStaticPictures(keep);
        tFrameKeeper keeper(*layer);
        float fade = 0.0f;
        const tFrameGame frameGame{[] { return true; }, [](const tFrameInput&) {}, [](tDrawLayer& g) { game->draw(g); }, {}};
        tShell shell{*layer, *pointer, *assets, *music, keeper};
        runFrames(shell, frameGame, fade, 1);
        return keeper.frame;
    }

    // Chapter 19 (eight cities, two famines) with twenty routes opened at different times, the time
    // cursor inside a famine.
    void playChapterWithRoutes() {
        game->levelSelector.currentLevel = 19;
        const tLevelRef level = loadLevel("level/level19.lua").level;
        ASSERT_TRUE(level && level->cities.size() == 8);
        game->startLevel(level);
        level->id = 19;
        int made = 0;
        for (int from = 1; from <= 8 && made < 20; ++from)
            for (int to = from + 1; to <= 8 && made < 20; ++to) {
                game->edit(PlanAction{.kind = PlanAction::TIME, .time = float(made) / 50.0f});
                game->edit(PlanAction{.kind = PlanAction::CREATE, .from = from, .toward = to,
                                      .arrowType = static_cast<tRouteType>(1 + made % 3)});
                ++made;
            }
        game->edit(PlanAction{.kind = PlanAction::TIME, .time = 0.4f});
        game->enterState(tGame::NORMAL);
        ASSERT_GE(game->sim.openRoutes().size(), 15u);
        ASSERT_FALSE(game->sim.faminesNow().empty());
    }
};

TEST_F(ScreenPictureTest, EveryScreenLooksTheSameFromTheKeptPicture) {
    struct tScreen {
        const char* name;
        std::function<void()> enter;
        int layersKept;
    };
    const tScreen screens[] = {
        {"title", [] { game->state = tGame::TITLEMENU; }, 2},
        {"selection", [] { game->state = tGame::SELECTLEVEL; }, 3},
        {"play with routes and famines", [this] { playChapterWithRoutes(); }, 4},
        {"brief panel", [] { game->showBrief(true); }, 4},
    };
    for (const tScreen& screen : screens) {
        SCOPED_TRACE(screen.name);
        screen.enter();
        const std::vector<uint8_t> everything = drawFrame(false);
        const std::vector<uint8_t> made = drawFrame(true);
        EXPECT_EQ(layer->staticLayersInPicture(), screen.layersKept);
        const std::vector<uint8_t> reused = drawFrame(true);
        EXPECT_TRUE(layer->pictureReused());
        ASSERT_EQ(everything.size(), size_t(640 * 480 * 4));
        size_t differing = 0;
        for (size_t i = 0; i < everything.size(); i += 4)
            for (size_t c = 0; c < 3; ++c) differing += made[i + c] != everything[i + c] || reused[i + c] != everything[i + c];
        EXPECT_EQ(differing, 0u);
    }
}

}  // namespace
