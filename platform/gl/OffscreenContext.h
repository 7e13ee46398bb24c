// An OpenGL context with no window and no display, on Mesa's surfaceless EGL platform: for drawing
// the game's screens into the drawing layer's canvas and reading them back (tests, picture export).
#pragma once
#include <string>

class tOffscreenContext {
public:
    tOffscreenContext() = default;
    tOffscreenContext(const tOffscreenContext&) = delete;
    tOffscreenContext& operator=(const tOffscreenContext&) = delete;
    ~tOffscreenContext();

    // Makes a desktop OpenGL context current on this thread. False, with the reason, where EGL, its
    // surfaceless platform or a context is not to be had. Draw into a tGlDrawLayer's canvas
    // (selectTarget with any size but 640x480): there is no window to draw into.
    bool open(std::string& error);
    bool isOpen() const { return context != nullptr; }

private:
    void* display = nullptr;
    void* context = nullptr;
};
