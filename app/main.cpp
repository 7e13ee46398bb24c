// The game's entry: start-up in its fixed order on SDL, OpenGL and RtAudio, then the frame loop.
#include <unistd.h>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include "app/Resources.h"
#include "app/Shared.h"
#include "app/Shell.h"
#include "game/tGame.h"
#include "model/tLevelLoader.h"
#include "platform/audio/RtMusicPlayer.h"
#include "platform/gl/GlDrawLayer.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/sdl/SdlInput.h"

namespace {

// Every relative path (gfx/, music/, level/, game.cfg) is read beside the executable.
void enterExecutableFolder() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return;
    std::string folder(path, size_t(length));
    folder.erase(folder.find_last_of('/') + 1);
    if (chdir(folder.c_str()) != 0) std::fprintf(stderr, "veldrane: cannot enter \"%s\"\n", folder.c_str());
}

bool environmentFlag(const char* name) {
    const char* value = std::getenv(name);
    return value && std::string(value) == "1";
}

class tSdlShellHost final : public tShellHost {
public:
    explicit tSdlShellHost(tSdlDisplay& display) : display(display) {}
    void waitForNextFrame() override { pacer.wait(); }
    void sleepMs(int milliseconds) override { SDL_Delay(Uint32(milliseconds)); }
    tDisplayGeometry geometry() override { return display.geometry(); }

private:
    tSdlDisplay& display;
    tFramePacer pacer;
};

// Frames between back-buffer dumps when VELDRANE_SCREENSHOT_DIR is set (half a second).
constexpr int kScreenshotEvery = 30;

int run() {
    enterExecutableFolder();
    registerLoaderScript();

    std::string error;
    if (!tSdlDisplay::startVideo(error)) {
        std::fprintf(stderr, "veldrane: no display is available (%s)\n", error.c_str());
        return 1;
    }
    tGlDrawLayer drawLayer;
    tSdlDisplay display;
    tSdlInput input([&display](const SDL_Event& event) { return display.handleEvent(event); });
    shared.gfx = &drawLayer;
    shared.input = &input;

    loadResources();
    setupLevelLoader();

    tRtMusicPlayer music;
    shared.music = &music;

    if (!display.open("VELDRANE", environmentFlag("VELDRANE_WINDOWED"), drawLayer, error)) {
        std::fprintf(stderr, "veldrane: the display cannot be opened (%s)\n", error.c_str());
        return 1;
    }
    if (const char* folder = std::getenv("VELDRANE_SCREENSHOT_DIR"); folder && *folder)
        display.enableScreenshots(folder, kScreenshotEvery);
    drawLayer.setFont(shared.font);
    drawLayer.setBlend(tBlend::ALPHA);
    const tDisplayGeometry geometry = display.geometry();
    shared.displayWidth = float(geometry.windowWidth);
    shared.displayHeight = float(geometry.windowHeight);

    tSdlShellHost host(display);
    playOpening(host);

    tGame game;
    game.init();
    float fadeAlpha = 1.0f;
    tFrameGame frameGame = frameGameOf(game);
    // End-to-end tests follow the game through its states instead of guessing with sleeps.
    std::FILE* stateLog = nullptr;
    if (const char* path = std::getenv("VELDRANE_STATE_LOG"); path && *path) stateLog = std::fopen(path, "w");
    if (stateLog) {
        frameGame.update = [&game, stateLog, last = game.state]() mutable {
            game.update();
            if (game.state != last) {
                last = game.state;
                std::fprintf(stateLog, "%d\n", last);
                std::fflush(stateLog);
            }
        };
        std::fprintf(stateLog, "%d\n", game.state);
        std::fflush(stateLog);
    }
    runFrames(frameGame, host, fadeAlpha);
    if (stateLog) std::fclose(stateLog);

    music.stop(shared.currentMusicChannel);
    return 0;
}

}  // namespace

int main() {
    const int status = run();
    SDL_Quit();
    return status;
}
