// The drawing layer over OpenGL 2.1: a frame recorded as batches of quads, replayed at the flip,
// with the static layers under it kept as one picture between frames.
#pragma once
#include <cstdint>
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
    // Off: static layers are drawn call by call like the rest (the reference the kept picture is
    // checked against).
    void keepStaticPictures(bool keep) { keepPictures = keep; }
    // Of the last frame drawn: how many static layers went into the kept picture, and whether the
    // picture was reused rather than drawn again.
    int staticLayersInPicture() const { return layersInPicture; }
    bool pictureReused() const { return reusedPicture; }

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

    void beginStaticLayer() override;
    void endStaticLayer() override;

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
    // The commands [first, end) of one static layer; `end` is unknown while it is open.
    struct tSpan {
        size_t first = 0, end = SIZE_MAX;
    };

    // Adds one textured quad (corners clockwise from top-left) in the current colour, alpha, blend.
    // `onGrid`: drawn 1:1 at whole pixels, where smoothing would sample texel centres anyway.
    void pushQuad(const std::shared_ptr<tGlTexture>& texture, const tPoint (&corners)[4], float u0, float v0, float u1, float v1,
                  bool onGrid);
    // An image's quad with the current scale and rotation about (x, y); (left, top) local to it.
    void pushTransformed(const tImageRef& image, float x, float y, float left, float top);
    void applyFixedState();
    void bindTarget();
    void pointAt(const std::vector<tVertex>& source);
    void execute(const tCommand& command);
    // Covers the drawing space with a 640x480 texture, texel for pixel, blending off.
    void drawWhole(tGlTexture& texture, bool smooth);
    // The static layers that can be drawn first, right after the clear, without changing the frame.
    std::vector<tSpan> layersForPicture() const;
    // Draws the clear and those layers: from the kept picture when they match it, else anew into it.
    void drawPicture(const std::vector<tSpan>& spans);

    std::function<void()> presentHook;
    std::shared_ptr<tGlTexture> white;  // untextured shapes sample this one texel
    std::shared_ptr<tGlTexture> canvas;
    unsigned framebuffer = 0;
    std::shared_ptr<tGlTexture> picture;
    unsigned pictureFramebuffer = 0;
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
    std::vector<tSpan> layers;
    bool layerOpen = false;
    size_t mergeFloor = 0;  // quads never join a command before this one (a layer's edge)
    // The commands of the kept picture, their vertices gathered and numbered from 0.
    std::vector<tCommand> pictureCommands;
    std::vector<tVertex> pictureVertices;
    bool pictureValid = false;
    bool keepPictures = true;
    int layersInPicture = 0;
    bool reusedPicture = false;
    // The frame on the display.
    std::vector<tVertex> shownVertices;
    std::vector<tCommand> shownCommands;
    bool shownValid = false;
};
