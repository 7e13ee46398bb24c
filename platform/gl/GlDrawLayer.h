// The drawing layer over OpenGL 2.1: a frame recorded as batches of quads, replayed at the flip.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "app/Letterbox.h"
#include "platform/api/DrawLayer.h"
#include "platform/gl/GlTexture.h"

class tGlDrawLayer final : public tDrawLayer {
public:
    tGlDrawLayer();
    ~tGlDrawLayer() override;

    // Once a context is current: the canvas, the projection and the fixed state. False with a
    // reason when the context cannot render offscreen.
    bool attachContext(std::string& error);
    // Called by flip(); the display decides there whether and how the frame is shown.
    void setPresentHook(std::function<void()> hook) { presentHook = std::move(hook); }
    // Picks where the next frame is drawn: straight into a window of exactly 640x480 pixels
    // (nothing to scale, no copy), else into the offscreen canvas.
    void selectTarget(int drawableWidth, int drawableHeight);

    // The frame recorded since the last clear is the one shown last: drawing it again is wasted.
    bool frameUnchanged() const;
    // Sends what is recorded and not yet drawn to OpenGL.
    void renderFrame();
    // Before the swap: copies the canvas letterboxed into the window when the frame went there.
    void showFrame(int drawableWidth, int drawableHeight);
    // After the swap: this frame is what the display shows.
    void frameShown();
    // The display lost its picture (exposed, resized): the next frame is drawn whatever it holds.
    void invalidate() { shownValid = false; }
    // The frame drawn so far as RGBA rows top first.
    std::vector<uint8_t> readFrame();

    tImageRef loadImage(const std::string& location, int flags) override;
    tFontRef loadFont(const std::string& location, int size, bool smooth) override;

    void setColor(int r, int g, int b) override;
    void setAlpha(float alpha) override;
    void setBlend(tBlend mode) override { blend = mode; }
    void setLineWidth(float width) override { lineWidth = width; }
    void setScale(float sx, float sy) override;
    void setRotation(float degrees) override;
    void setTransform(float degrees, float sx, float sy) override;
    void getScale(float& sx, float& sy) const override;
    void setHandle(const tImageRef& image, float hx, float hy) override;
    void midHandle(const tImageRef& image) override;
    void setFont(const tFontRef& newFont) override { font = newFont; }
    tFontRef getFont() const override { return font; }

    void drawImage(const tImageRef& image, float x, float y, int frame) override;
    void tileImage(const tImageRef& image, float x, float y, int frame) override;
    void drawLine(float x1, float y1, float x2, float y2, bool lastPixel) override;
    void drawRect(float x, float y, float w, float h) override;
    void drawText(const tText& text, float x, float y) override;
    int textWidth(const tText& text) const override;

    void cls() override;
    void flip() override;

private:
    struct tVertex {
        float x, y, u, v, r, g, b, a;
        bool operator==(const tVertex&) const = default;
    };
    // How a batch is blended; NONE where alpha blending could not change a pixel.
    enum class tBlendKey { NONE, ALPHA, LIGHT };
    // A clear, or a run of triangles sharing texture, blending and sampling.
    struct tCommand {
        bool clear = false;
        std::shared_ptr<tGlTexture> texture;  // kept alive: an image may go before the frame is drawn
        tBlendKey blend = tBlendKey::NONE;
        bool smooth = false;
        size_t first = 0, count = 0;
        bool operator==(const tCommand&) const = default;
    };
    struct tPoint {
        float x, y;
    };

    // Adds one textured quad (corners clockwise from top-left) in the current colour, alpha, blend.
    // `onGrid`: drawn 1:1 at whole pixels, where smoothing would sample texel centres anyway.
    void pushQuad(const std::shared_ptr<tGlTexture>& texture, const tPoint (&corners)[4], float u0, float v0, float u1, float v1,
                  bool onGrid);
    // An image's quad with the current scale and rotation about (x, y); (left, top) local to it.
    void pushTransformed(const tImageRef& image, float x, float y, float left, float top);
    void applyFixedState();
    void execute(const tCommand& command);

    std::function<void()> presentHook;
    std::shared_ptr<tGlTexture> white;  // untextured shapes sample this one texel
    std::shared_ptr<tGlTexture> canvas;
    unsigned framebuffer = 0;
    bool direct = false;
    int targetWidth = 0, targetHeight = 0;  // the drawable the last target was chosen for

    float red = 1.0f, green = 1.0f, blue = 1.0f, alpha = 1.0f;
    tBlend blend = tBlend::ALPHA;
    float lineWidth = 1.0f;
    float scaleX = 1.0f, scaleY = 1.0f, cosine = 1.0f, sine = 0.0f;
    tFontRef font;

    // The frame since the last clear, and how much of it OpenGL has seen.
    std::vector<tVertex> vertices;
    std::vector<tCommand> commands;
    size_t executed = 0;
    // The frame on the display.
    std::vector<tVertex> shownVertices;
    std::vector<tCommand> shownCommands;
    bool shownValid = false;
};
