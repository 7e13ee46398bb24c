// SDL window management: desktop-mode full screen, the Alt+Enter toggle and back-buffer dumps.
#include "platform/sdl/SdlDisplay.h"
#include <algorithm>
#include <cstdio>
#include "platform/image/PngImage.h"
#include "platform/image/GifAnimation.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/Browser.h"
#endif

bool tSdlDisplay::startVideo(std::string& error) {
    // A finger is not a mouse: no mouse is made up for a touch, nor a touch for the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // SDL falls back to its invisible drivers when no display answers; that is only wanted when
    // asked for by name (tests).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(requested && driver == requested)) {
        SDL_Quit();
        error = "no X11 or Wayland display answered";
        return false;
    }
    // Gamepads are welcome, not needed: a machine without them plays on.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    return true;
}

tSdlDisplay::~tSdlDisplay() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
}

bool tSdlDisplay::open(const char* title, bool windowed, tGlDrawLayer& drawLayer, std::string& error) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= windowed ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kDrawingWidth, kDrawingHeight,
                              flags);
    if (!window) {
        error = SDL_GetError();
        return false;
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
        error = SDL_GetError();
        return false;
    }
#ifndef __EMSCRIPTEN__
    // No vertical sync: frames are paced by the clock alone. A swap waiting for the screen's
    // refresh would stretch every duration counted in frames below 60 Hz and fight the pacer above.
    // (The browser shows a frame whenever the page yields: there is no swap interval to set.)
    SDL_GL_SetSwapInterval(0);
#endif
    SDL_ShowCursor(SDL_DISABLE);
    if (!drawLayer.attachContext(error)) return false;
    layer = &drawLayer;
    layer->setPresentHook([this] { present(); });
    const tDisplayGeometry g = geometry();
    layer->selectTarget(g.drawableWidth, g.drawableHeight);
    return true;
}

tDisplayGeometry tSdlDisplay::geometry() const {
    tDisplayGeometry g;
    if (!window) return g;
    g.scaling = scaling_;
    g.view = view_;
    SDL_GetWindowSize(window, &g.windowWidth, &g.windowHeight);
    SDL_GL_GetDrawableSize(window, &g.drawableWidth, &g.drawableHeight);
    return g;
}

void tSdlDisplay::toggleFullscreen() {
    if (!window) return;
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) {
        SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowResizable(window, SDL_TRUE);
        // The largest whole multiple of 640x480 that leaves room on the desktop.
        SDL_Rect usable{0, 0, kDrawingWidth, kDrawingHeight};
        SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &usable);
        const int factor = std::max(1, std::min(usable.w * 9 / 10 / kDrawingWidth, usable.h * 9 / 10 / kDrawingHeight));
        SDL_SetWindowSize(window, kDrawingWidth * factor, kDrawingHeight * factor);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    } else {
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
}

bool tSdlDisplay::setText(const std::string& utf8) {
#ifdef __EMSCRIPTEN__
    return setPageClipboardText(utf8);
#else
    return SDL_SetClipboardText(utf8.c_str()) == 0;
#endif
}

bool tSdlDisplay::writeAnimation(const std::string& path, int frames, const std::function<int(tDrawLayer&, int)>& draw,
                                 std::string& error) {
    if (!layer) {
        error = "no display";
        return false;
    }
    std::vector<tGifFrame> out;
    layer->setPresentHook({});
    // A plan's picture is the desktop's 640x480, whatever the screen shows.
    layer->setView({});
    layer->selectTarget(2 * kDrawingWidth, 2 * kDrawingHeight);  // the canvas, whatever the window is
    for (int k = 0; k < frames; ++k) {
        const int delay = draw(*layer, k);
        out.push_back({layer->readFrame(), delay});
    }
    layer->setPresentHook([this] { present(); });
    layer->setView(view_);
    const tDisplayGeometry g = geometry();
    layer->selectTarget(g.drawableWidth, g.drawableHeight);
    layer->invalidate();
    if (!writeAnimatedGif(path, kDrawingWidth, kDrawingHeight, out, error)) return false;
#ifdef __EMSCRIPTEN__
    // The page's files are the tab's: the picture goes to the player as a download.
    offerDownload(path);
#endif
    return true;
}

bool tSdlDisplay::windowed() const { return window && !(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN); }

void tSdlDisplay::setWindowed(bool wanted) {
    if (window && wanted != windowed()) toggleFullscreen();
}

void tSdlDisplay::setScaling(tScaling scaling) {
    scaling_ = scaling;
    if (layer) {
        layer->scaling = scaling;
        layer->invalidate();
    }
}

void tSdlDisplay::setView(const tView& view) {
    view_ = view;
    if (layer) layer->setView(view);
}

tScreenShape tSdlDisplay::screenShape() const {
    int width = kDrawingWidth, height = kDrawingHeight;
    if (window) SDL_GetWindowSize(window, &width, &height);
    return screenShapeFor(width, height);
}

bool tSdlDisplay::handleEvent(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT && layer) layer->invalidate();  // uncovered, resized, restored...
    if (event.type != SDL_KEYDOWN || event.key.repeat) return false;
    const SDL_Keycode key = event.key.keysym.sym;
    if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT)) {
        toggleFullscreen();
        return true;
    }
    if (key == SDLK_F12 && !screenshotFolder.empty()) {
        shotRequested = true;
        return true;
    }
    return false;
}

void tSdlDisplay::enableScreenshots(const std::string& folder, int everyFrames) {
    screenshotFolder = folder;
    screenshotEvery = everyFrames;
}

void tSdlDisplay::present() {
    ++frameCount;
    const bool periodicShot = !screenshotFolder.empty() && screenshotEvery > 0 && frameCount % screenshotEvery == 0;
    // The target first: a resized display must get the frame again, whether or not its event came yet.
    const tDisplayGeometry g = geometry();
    layer->selectTarget(g.drawableWidth, g.drawableHeight);
    // An idle screen repeats its frame: drawing and swapping it again would only burn the CPU.
    if (layer->frameUnchanged() && !periodicShot && !shotRequested) return;
    layer->renderFrame();
    if (periodicShot) writeScreenshot("screen.png");
    if (shotRequested) {
        char name[32];
        std::snprintf(name, sizeof name, "shot-%04d.png", ++shotCount);
        writeScreenshot(name);
        shotRequested = false;
    }
    layer->showFrame(g.drawableWidth, g.drawableHeight);
    SDL_GL_SwapWindow(window);
    layer->frameShown();
}

void tSdlDisplay::writeScreenshot(const std::string& name) {
    // Written beside and renamed over, so a reader never sees half a file.
    const std::string path = screenshotFolder + "/" + name;
    const std::string temporary = path + ".part";
    std::vector<uint8_t> pixels = layer->readFrame();
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // blending leaves the canvas alpha meaningless
    if (writePng(temporary, view_.width, view_.height, pixels))
        std::rename(temporary.c_str(), path.c_str());
    else
        std::fprintf(stderr, "veldrane: cannot write the screenshot \"%s\"\n", path.c_str());
}
