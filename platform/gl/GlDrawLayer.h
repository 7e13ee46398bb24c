// The drawing layer over OpenGL 2.1: a frame recorded as batches of quads, replayed at the flip,
// with the static layers kept as pictures between frames.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "platform/api/Letterbox.h"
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
    // The part of the game's coordinates drawn from the next frame on (the desktop's 640x480 until
    // told); the canvas and the kept pictures take its size.
    void setView(const tView& view);
    const tView& view() const { return view_; }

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
    // How showFrame scales the drawing space onto the display.
    tScaling scaling = tScaling::AUTO;
    // The frame drawn so far as RGBA rows top first.
    std::vector<uint8_t> readFrame();
    // Off: static layers are drawn call by call like the rest (the reference the kept picture is
    // checked against).
    void keepStaticPictures(bool keep) { keepPictures = keep; }
    // Of the last frame drawn: how many static layers came from the kept pictures, and whether the
    // pictures were reused rather than drawn again.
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
    // Covers the view with a texture of its size, texel for pixel, blending off.
    void drawWhole(tGlTexture& texture, bool smooth);
    // A rectangle of whole pixels in the drawing space, right and bottom edges excluded.
    struct tRect {
        int left, top, right, bottom;
    };
    // Which static layers come from the kept pictures. `base`: drawn right after the clear, before
    // anything else. `lifted`: layers that only add light, drawn over the base before the rest;
    // adding light gives the same pixels in any order, so this changes nothing except where
    // something that is not added light was drawn before them: inside `redrawn`, the frame is
    // drawn from the base picture in the recorded order instead.
    struct tPicturePlan {
        std::vector<tSpan> base, lifted;
        std::vector<tRect> redrawn;
    };
    tPicturePlan planPicture() const;
    // Pixels the quads of commands [first, end) that do not add light may touch, added to `rects`.
    void addCovered(size_t first, size_t end, std::vector<tRect>& rects) const;
    // Draws the clear and the kept layers: from the kept pictures when they match, else anew into them.
    void drawPicture(const tPicturePlan& plan);
    // Gathers the commands of `spans` with their vertices numbered from 0.
    void gather(const std::vector<tSpan>& spans, std::vector<tCommand>& into, std::vector<tVertex>& intoVertices) const;
    // Executes commands [first, end) of the frame inside each of `rects` only.
    void executeInside(size_t first, size_t end, const std::vector<tRect>& rects);
    void scissorTo(const tRect& rect);
    // A texture of the view's size and the framebuffer that draws into it; false when the driver refuses it.
    bool makeOffscreen(std::shared_ptr<tGlTexture>& texture, unsigned& target);
    void sizeOffscreen(tGlTexture& texture);
    tView view_;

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
    // The commands of the kept pictures, their vertices gathered and numbered from 0: the base,
    // and the base with the lifted layers over it.
    std::vector<tCommand> pictureCommands, liftedCommands;
    std::vector<tVertex> pictureVertices, liftedVertices;
    bool pictureValid = false, liftedValid = false;
    std::shared_ptr<tGlTexture> liftedPicture;
    unsigned liftedFramebuffer = 0;
    bool keepPictures = true;
    int layersInPicture = 0;
    bool reusedPicture = false;
    // The frame on the display.
    std::vector<tVertex> shownVertices;
    std::vector<tCommand> shownCommands;
    bool shownValid = false;
};
