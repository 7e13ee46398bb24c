// The game's entry: start-up in its fixed order on SDL, OpenGL and RtAudio (SDL audio in the
// browser), then the frame loop.
#include <unistd.h>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include "app/Folders.h"
#include "app/Options.h"
#include "app/Resources.h"
#include "app/Shared.h"
#include "app/Shell.h"
#include "game/tGame.h"
#include "model/tLevelLoader.h"
#include "platform/gl/GlDrawLayer.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/sdl/SdlInput.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/Browser.h"
#include "platform/web/SdlMusicPlayer.h"
#else
#include "platform/audio/RtMusicPlayer.h"
#include "platform/sdl/FramePacer.h"
#endif

namespace {

#ifdef __EMSCRIPTEN__
// The page preloads the data at the root, where nothing is kept: like an installed game, the
// player's files go to $XDG_DATA_HOME/veldrane, which the page mirrors into IndexedDB.
bool enterDataFolder() {
    useGameFolders({.data = "/", .installed = true});
    return true;
}
// The browser takes control back every frame and for every pause; the page holds the canvas, so
// the game is always windowed there.
using tMusicOutput = tSdlMusicPlayer;
using tPacer = tBrowserFramePacer;
void pause(int milliseconds) { yieldToBrowserFor(milliseconds); }
bool startWindowed(const tOptions&) { return true; }
// The page stays open after the game: it says so instead of showing a frozen picture.
void afterTheGame() { announceGameEnded(); }
#else
std::string executableFolder() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return ".";
    std::string folder(path, size_t(length));
    return folder.erase(folder.find_last_of('/') + 1);
}

bool holdsGameData(const std::string& folder) {
    std::error_code error;
    for (const char* part : {"/gfx", "/music", "/level"})
        if (!std::filesystem::is_directory(folder + part, error)) return false;
    return true;
}

// Every relative path (gfx/, music/, level/) is read in the data folder, which becomes the working
// directory: beside the executable in a source folder, else the install tree's data folder.
bool enterDataFolder() {
    const std::string own = executableFolder();
    const auto folders = locateGameFolders(own, {VELDRANE_DATA_FROM_EXECUTABLE, VELDRANE_DATA_FOLDER}, holdsGameData);
    if (!folders) {
        std::fprintf(stderr, "veldrane: the game's data is neither beside the executable (%s) nor in %s\n",
                     own.c_str(), VELDRANE_DATA_FOLDER);
        return false;
    }
    if (chdir(folders->data.c_str()) != 0) {
        std::fprintf(stderr, "veldrane: cannot enter \"%s\"\n", folders->data.c_str());
        return false;
    }
    useGameFolders(*folders);
    return true;
}

using tMusicOutput = tRtMusicPlayer;
using tPacer = tFramePacer;
void pause(int milliseconds) { SDL_Delay(Uint32(milliseconds)); }
bool startWindowed(const tOptions& options) { return options.windowed; }
void afterTheGame() {}
#endif

class tSdlShellHost final : public tShellHost {
public:
    explicit tSdlShellHost(tSdlDisplay& display) : display(display) {}
    void waitForNextFrame() override { pacer.wait(); }
    void sleepMs(int milliseconds) override { pause(milliseconds); }
    tDisplayGeometry geometry() override { return display.geometry(); }

private:
    tSdlDisplay& display;
    tPacer pacer;
};

// Frames between back-buffer dumps when VELDRANE_SCREENSHOT_DIR is set (half a second).
constexpr int kScreenshotEvery = 30;

int run(const tOptions& options) {
    if (!enterDataFolder()) return 1;
    // Input recording and replay belong to the frame loop; until it takes these files, refuse
    // them rather than run a game that silently records nothing.
    if (!options.recordPath.empty() || !options.replayPath.empty()) {
        std::fprintf(stderr, "veldrane: --record and --replay are not available in this build\n");
        return 2;
    }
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

    tMusicOutput music;
    shared.music = &music;

    if (!display.open("VELDRANE", startWindowed(options), drawLayer, error)) {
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
    afterTheGame();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const tOptionsResult parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "veldrane: %s\n%s", parsed.error.c_str(), usageText("veldrane").c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(usageText("veldrane").c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("veldrane %s\n", VELDRANE_VERSION);
        return 0;
    }
    const int status = run(parsed.options);
    SDL_Quit();
    return status;
}
