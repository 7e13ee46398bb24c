// The game's entry: start-up in its fixed order on SDL, OpenGL and RtAudio (SDL audio in the
// browser), then the frame loop.
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <optional>
#include <filesystem>
#include <string>
#include <vector>
#include "game/Folders.h"
#include "app/Options.h"
#include "app/GameRun.h"
#include "app/InputRecording.h"
#include "platform/api/Letterbox.h"
#include "app/Resources.h"
#include "ui/Paint.h"
#include "app/Shell.h"
#include "game/Progress.h"
#include "game/Settings.h"
#include "headless/tRecorder.h"
#include "ui/Layout.h"
#include "game/tGame.h"
#include "model/tLevelLoader.h"
#include "platform/gl/GlDrawLayer.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/sdl/SdlInput.h"
#ifndef __EMSCRIPTEN__
#include "platform/sdl/TestPad.h"
#endif
#include "stream/Streams.h"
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
std::optional<tGameFolders> enterDataFolder() { return tGameFolders{.data = "/", .installed = true}; }
// The browser takes control back every frame and for every pause; the page holds the canvas, so
// the game is always windowed there.
using tMusicOutput = tSdlMusicPlayer;
using tPacer = tBrowserFramePacer;
void pause(int milliseconds) { yieldToBrowserFor(milliseconds); }
bool startWindowed(const tOptions&) { return true; }
// The page stays open after the game: it says so instead of showing a frozen picture.
void afterTheGame() { announceGameEnded(); }
// The page holds the loading indication until the game shows its first picture.
void frameShown() { announceFrameShown(); }
// Ending would leave a page with nothing to return to: the title offers no 结束 there.
constexpr bool kOffersEnd = false;
// No music before the player's first press: nothing to pause for before the first picture.
constexpr int kOpeningPauseMs = 0;
// Keys reach the game only while its canvas has the focus; the rest of the page and the
// browser's own keys stay the browser's (the page sorts the keys before SDL sees them).
void beforeTheDisplay() { SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas"); }
// The page has one thread: the font is read when it is needed.
void startReadingFont() {}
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
std::optional<tGameFolders> enterDataFolder() {
    const std::string own = executableFolder();
    const auto folders = locateGameFolders(own, {VELDRANE_DATA_FROM_EXECUTABLE, VELDRANE_DATA_FOLDER}, holdsGameData);
    if (!folders) {
        std::fprintf(stderr, "veldrane: the game's data is neither beside the executable (%s) nor in %s\n",
                     own.c_str(), VELDRANE_DATA_FOLDER);
        return std::nullopt;
    }
    if (chdir(folders->data.c_str()) != 0) {
        std::fprintf(stderr, "veldrane: cannot enter \"%s\"\n", folders->data.c_str());
        return std::nullopt;
    }
    return folders;
}

using tMusicOutput = tRtMusicPlayer;
using tPacer = tFramePacer;
void pause(int milliseconds) { SDL_Delay(Uint32(milliseconds)); }
bool startWindowed(const tOptions& options) { return options.windowed; }
void afterTheGame() {}
void frameShown() {}
constexpr bool kOffersEnd = true;
constexpr int kOpeningPauseMs = 1000;
void beforeTheDisplay() {}
void startReadingFont() { prefetchStream(layout::kFontGlyphsLocation); }
#endif

// The player's folders for a game found as `found`, from the environment: the one place that reads it.
tPlayerFolders playerFolders(const tGameFolders& found) {
    return {userFileFolders(found.installed, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))};
}

// One game at a time keeps the player's files: each folder's lock is held for the run. In the
// browser the page holds the lock across tabs (web/pre.js) and says so through the environment.
bool holdPlayerFolders(const tPlayerFolders& folders) {
    if (const char* second = std::getenv("VELDRANE_SECOND_COPY"); second && *second == '1') return false;
    bool held = true;
    for (const std::string& folder : folders.folders) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        held = holdLockFile(folder + "/veldrane.lock") && held;
    }
    return held;
}

tLanguage environmentLanguage() {
    return languageFromEnvironment([](const char* name) -> const char* { return std::getenv(name); });
}

class tSdlShellHost final : public tShellHost {
public:
    // Unpaced, frames follow each other as fast as they are drawn (for benchmarks of long runs).
    explicit tSdlShellHost(bool paced) : paced(paced) {}
    void waitForNextFrame() override {
        frameShown();
        if (paced) pacer.wait();
    }
    void sleepMs(int milliseconds) override { pause(milliseconds); }

private:
    bool paced;
    tPacer pacer;
};

// Frames between back-buffer dumps when VELDRANE_SCREENSHOT_DIR is set (half a second).
constexpr int kScreenshotEvery = 30;

#ifdef __GLIBC__
// Standard output of a replay, remembering whether its last byte ended a line: a chapter's error is
// written without a line end, and the replay's own lines have to start lines of their own.
struct tLineEnds {
    bool atLineStart = true;
};

ssize_t writeTracked(void* cookie, const char* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(STDOUT_FILENO, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return done > 0 ? static_cast<ssize_t>(done) : -1;
        done += static_cast<size_t>(n);
    }
    if (size > 0) static_cast<tLineEnds*>(cookie)->atLineStart = data[size - 1] == '\n';
    return static_cast<ssize_t>(size);
}

tLineEnds replayLineEnds;

// The replay's own lines (states, progress) each start a line, after whatever the game wrote.
ssize_t writeOwnLine(void*, const char* data, size_t size) {
    std::fflush(stdout);
    if (!replayLineEnds.atLineStart && writeTracked(&replayLineEnds, "\n", 1) < 0) return -1;
    return writeTracked(&replayLineEnds, data, size);
}
#endif

// Runs a recording without window, sound or display, as fast as it goes; prints the states the run
// passes through and the progress it reaches. Writes no file.
int replay(const std::string& path) {
    std::FILE* ownLines = stdout;
#ifdef __GLIBC__
    const cookie_io_functions_t game{.read = nullptr, .write = writeTracked, .seek = nullptr, .close = nullptr};
    const cookie_io_functions_t own{.read = nullptr, .write = writeOwnLine, .seek = nullptr, .close = nullptr};
    std::FILE* tracked = ::fopencookie(&replayLineEnds, "w", game);
    std::FILE* lines = ::fopencookie(nullptr, "w", own);
    if (tracked && lines) {
        std::fflush(stdout);
        std::setvbuf(tracked, nullptr, _IOLBF, BUFSIZ);
        std::setvbuf(lines, nullptr, _IOLBF, BUFSIZ);
        stdout = tracked;
        ownLines = lines;
    }
#endif
    std::string error;
    auto recording = readInputRecording(path, error);
    if (!recording) {
        std::fprintf(stderr, "veldrane: %s\n", error.c_str());
        return 2;
    }
    if (!enterDataFolder()) return 1;
    registerLoaderScript();
    tRecorder drawLayer;  // images are read for their sizes only; nothing is drawn
    drawLayer.keepLog = false;
    drawLayer.missingImagesAreNull = true;
    tReplayInput input(std::move(recording->frames));
    tAssets assets = loadResources(drawLayer);
    tMusicDeck music;

    struct tUnpacedHost final : tShellHost {
        void waitForNextFrame() override {}
        void sleepMs(int) override {}
    } host;
    tShell shell{drawLayer, input, assets, music, host};
    tRunSettings settings;
    settings.stateLog = ownLines;
    settings.progress = recording->progress;
    settings.language = recording->language;
    settings.inputVersion = recording->version;
    settings.reduceMotion = recording->settings.reduceMotion;
    settings.textSpeed = recording->settings.textSpeed;
    settings.keys = recording->settings.keys;
    settings.writesFiles = false;
    const int progress = runGame(shell, settings);
    std::fprintf(ownLines, "progress %d\n", progress);
    std::fflush(ownLines);
    return 0;
}

int run(const tOptions& options) {
    if (!options.replayPath.empty()) return replay(options.replayPath);
    std::string error;
    std::optional<tInputRecording> watched;
    if (!options.watchPath.empty()) {
        watched = readInputRecording(options.watchPath, error);
        if (!watched) {
            std::fprintf(stderr, "veldrane: %s\n", error.c_str());
            return 2;
        }
    }
    const std::optional<tGameFolders> found = enterDataFolder();
    if (!found) return 1;
    // The font is the slowest read of the start (a large compressed member): it goes on while the
    // display starts.
    startReadingFont();
    registerLoaderScript();

    if (!tSdlDisplay::startVideo(error)) {
        std::fprintf(stderr, "veldrane: no display is available (%s)\n", error.c_str());
        return 1;
    }
    tGlDrawLayer drawLayer;
    tSdlDisplay display;
    tSdlInput input([&display](const SDL_Event& event) { return display.handleEvent(event); },
                    [&display](float windowX, float windowY, float& x, float& y) {
                        mapPointer(display.geometry(), windowX, windowY, x, y);
                    },
                    [&display] { return display.screenShape(); });
#ifndef __EMSCRIPTEN__
    // A test's gamepad, pressed from a file, through SDL's own path (tests/e2e/pad.sh).
    tTestPad testPad;
    if (const char* path = std::getenv("VELDRANE_TEST_PAD"); path && *path) {
        if (!testPad.open(path, error)) {
            std::fprintf(stderr, "veldrane: the test pad cannot be made (%s)\n", error.c_str());
            return 1;
        }
        input.beforeFrame = [&testPad] { testPad.step(); };
    }
#endif
    tAssets assets = loadResources(drawLayer);
    // Every screen speaks through text; without the font the game would be silent and unplayable.
    if (!assets.font) {
        std::fprintf(stderr, "veldrane: cannot read the font %s; the game cannot show any text\n", layout::kFontGlyphsLocation);
        return 1;
    }

    tMusicOutput musicOutput;
    tMusicDeck music(&musicOutput);

    beforeTheDisplay();
    if (!display.open("VELDRANE", startWindowed(options), drawLayer, error)) {
        std::fprintf(stderr, "veldrane: the display cannot be opened (%s)\n", error.c_str());
        return 1;
    }
    if (const char* folder = std::getenv("VELDRANE_SCREENSHOT_DIR"); folder && *folder)
        display.enableScreenshots(folder, kScreenshotEvery);
    drawLayer.setBlend(tBlend::ALPHA);
    const char* unpaced = std::getenv("VELDRANE_UNPACED");
    tSdlShellHost host(!(unpaced && *unpaced && std::string(unpaced) != "0"));
    tRunSettings settings;
    settings.offersEnd = kOffersEnd;
    settings.openingPauseMs = kOpeningPauseMs;
    std::FILE* stateLog = nullptr;
    if (const char* path = std::getenv("VELDRANE_STATE_LOG"); path && *path) stateLog = std::fopen(path, "w");
    settings.stateLog = stateLog;
    settings.language = options.language;
    settings.environmentLanguage = environmentLanguage();
    settings.folders = playerFolders(*found);
    // More gamepads than SDL knows, from a mapping file among the player's files.
    for (const std::string& folder : settings.folders.folders)
        if (std::filesystem::is_regular_file(folder + "/gamecontrollerdb.txt")) tSdlInput::addPadMappings(folder + "/gamecontrollerdb.txt");
    settings.anotherCopy = !holdPlayerFolders(settings.folders);
    // The browser's page names a plan to open here (web/pre.js); a recorded or watched run opens none,
    // so that its replay plays what the recording holds.
    if (const char* code = std::getenv("VELDRANE_PLAN_CODE"); code && *code && options.recordPath.empty() && !watched)
        settings.sharedPlan = code;
    // When a solution was won, in UTC; the one clock the game's files carry.
    settings.wallClock = [] {
        const std::time_t now = std::time(nullptr);
        std::tm utc{};
        char text[32] = "-";
        if (gmtime_r(&now, &utc)) std::strftime(text, sizeof text, "%Y-%m-%dT%H:%MZ", &utc);
        return std::string(text);
    };
    // A plan's picture goes to the player's pictures folder.
    if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && *pictures) settings.picturesFolder = pictures;
    else if (const char* home = std::getenv("HOME"); home && *home) settings.picturesFolder = std::string(home) + "/Pictures";

    tInput* played = &input;
    tInputRecorder recorder;
    std::optional<tRecordingInput> recording;
    if (!options.recordPath.empty()) {
        // The run's own start: the progress it reads, fixed in the recording for its replays.
        const int progress = readProgress(settings.folders, layout::kChapterCount);
        settings.progress = progress;
        settings.keepsPlans = false;
        // Fixed for the run, so that its replays speak and play as it did.
        const tSettings kept = readSettingsFile(settings.folders);
        if (!settings.language) settings.language = kept.language.value_or(settings.environmentLanguage);
        if (!recorder.open(options.recordPath, progress, *settings.language, {kept.reduceMotion, kept.textSpeed, kept.keys},
                           error)) {
            std::fprintf(stderr, "veldrane: %s\n", error.c_str());
            return 1;
        }
        recording.emplace(input, recorder);
        played = &*recording;
    }
    std::optional<tWatchedReplayInput> watching;
    if (watched) {
        // As a replay: the recorded start, and no file written.
        settings.progress = watched->progress;
        settings.language = watched->language;
        settings.inputVersion = watched->version;
        settings.reduceMotion = watched->settings.reduceMotion;
        settings.textSpeed = watched->settings.textSpeed;
        settings.keys = watched->settings.keys;
        settings.writesFiles = false;
        settings.folders = {};  // a replay reads no player's file: it plays what was recorded
        watching.emplace(input, std::move(watched->frames));
        played = &*watching;
    }
    settings.windowedFromCommandLine = options.displayGiven;
    settings.chapterFile = options.chapterPath;
    tShell shell{drawLayer, *played, assets, music, host, &display, watching ? nullptr : &display,
                 watching ? nullptr : &display};
    runGame(shell, settings);
    if (recording && !recorder.finish()) std::fprintf(stderr, "veldrane: the recording could not be completed\n");
    if (stateLog) std::fclose(stateLog);

    music.stop();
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
    tOptions options = parsed.options;
    // Files named on the command line are the caller's, relative to where the game was started.
    if (!options.recordPath.empty()) options.recordPath = std::filesystem::absolute(options.recordPath).string();
    if (!options.chapterPath.empty()) options.chapterPath = std::filesystem::absolute(options.chapterPath).string();
    const int status = run(options);
    SDL_Quit();
    return status;
}
