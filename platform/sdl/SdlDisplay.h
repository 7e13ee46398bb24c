// The window and its OpenGL context: full screen on the desktop's own mode, or a window.
#pragma once
#include <string>
#include <SDL.h>
#include "platform/api/Clipboard.h"
#include "platform/api/DisplayControl.h"
#include "platform/api/PictureWriter.h"
#include "platform/api/Letterbox.h"
#include "platform/gl/GlDrawLayer.h"

class tSdlDisplay final : public tDisplayControl, public tClipboard, public tPictureWriter {
public:
#ifdef __EMSCRIPTEN__
    bool downloads() const override { return true; }
#endif
    // SDL's video subsystem; false with a reason when no display can be reached.
    static bool startVideo(std::string& error);

    ~tSdlDisplay();

    // Opens full screen (or a 640x480 window when `windowed`), hides the system pointer and
    // hands the context to the drawing layer, whose flips then show on this display.
    bool open(const char* title, bool windowed, tGlDrawLayer& layer, std::string& error);
    tDisplayGeometry geometry() const;
    // Full screen <-> a resizable window; both letterbox the drawing space.
    void toggleFullscreen();
    bool windowed() const override;
    void setWindowed(bool windowed) override;
    void setScaling(tScaling scaling) override;
    void setView(const tView& view) override;
    // From the window's size in points (CSS pixels in the browser).
    tScreenShape screenShape() const;
    // SDL's clipboard on the desktop; the page's in the browser.
    bool setText(const std::string& utf8) override;
    // Into the drawing layer's canvas, never shown (not in the browser, which writes no pictures).
    bool writeAnimation(const std::string& path, int frames, const std::function<int(tDrawLayer&, int)>& draw,
                        std::string& error) override;
    // Takes Alt+Enter and the screenshot key; for tSdlInput.
    bool handleEvent(const SDL_Event& event);
    // Write the drawing space as PNG into this folder every `everyFrames` frames and on F12.
    void enableScreenshots(const std::string& folder, int everyFrames);

private:
    void present();
    void writeScreenshot(const std::string& name);

    SDL_Window* window = nullptr;
    tScaling scaling_ = tScaling::AUTO;
    tView view_;
    SDL_GLContext context = nullptr;
    tGlDrawLayer* layer = nullptr;
    std::string screenshotFolder;
    int screenshotEvery = 0;
    long frameCount = 0;
    int shotCount = 0;
    bool shotRequested = false;
};
