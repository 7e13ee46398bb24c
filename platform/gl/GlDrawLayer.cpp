// Recorded drawing: every shape is a textured quad; runs of quads sharing state become one draw call.
#define GL_GLEXT_PROTOTYPES
#include "platform/gl/GlDrawLayer.h"
#include <GL/gl.h>
#include <GL/glext.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

const tGlImage* glImageOf(const tImageRef& image) {
    return image ? static_cast<const tGlImage*>(image->backend.get()) : nullptr;
}

bool contextCanRenderOffscreen() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version && std::atoi(version) >= 3) return true;
    // OpenGL ES 2 and WebGL 1 have framebuffer objects built in.
    if (version && std::strncmp(version, "OpenGL ES", 9) == 0) return true;
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions && std::strstr(extensions, "GL_ARB_framebuffer_object");
}

}  // namespace

tGlDrawLayer::tGlDrawLayer() {
    white = std::make_shared<tGlTexture>();
    white->width = white->height = 1;
    white->filtered = false;
    white->opaque = true;
    white->pixels = {255, 255, 255, 255};
    vertices.reserve(6 * 2048);
}

// Textures and the canvas go with the context; nothing is released by hand before that.
tGlDrawLayer::~tGlDrawLayer() = default;

bool tGlDrawLayer::attachContext(std::string& error) {
    if (!contextCanRenderOffscreen()) {
        error = "OpenGL 3.0 or framebuffer objects are needed";
        return false;
    }
    canvas = std::make_shared<tGlTexture>();
    canvas->width = kDrawingWidth;
    canvas->height = kDrawingHeight;
    canvas->filtered = false;
    canvas->bind(false);
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    framebuffer = name;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, canvas->id, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the offscreen canvas cannot be made";
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    applyFixedState();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    return true;
}

void tGlDrawLayer::applyFixedState() {
    glViewport(0, 0, kDrawingWidth, kDrawingHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, 640.0, 480.0, 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
}

void tGlDrawLayer::selectTarget(int drawableWidth, int drawableHeight) {
    const bool fits = drawableWidth == kDrawingWidth && drawableHeight == kDrawingHeight;
    // A new target or a new letterbox leaves nothing of the shown frame on the display.
    if (fits != direct || drawableWidth != targetWidth || drawableHeight != targetHeight) invalidate();
    direct = fits;
    targetWidth = drawableWidth;
    targetHeight = drawableHeight;
    glBindFramebuffer(GL_FRAMEBUFFER, direct ? 0 : framebuffer);
    glViewport(0, 0, kDrawingWidth, kDrawingHeight);
}

void tGlDrawLayer::execute(const tCommand& command) {
    if (command.clear) {
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    command.texture->bind(command.smooth);
    // Skipping the blend where it cannot change a pixel saves much on software renderers.
    if (command.blend == tBlendKey::NONE) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, command.blend == tBlendKey::LIGHT ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    }
    glDrawArrays(GL_TRIANGLES, GLint(command.first), GLsizei(command.count));
}

void tGlDrawLayer::renderFrame() {
    if (executed >= commands.size()) return;
    const GLsizei stride = sizeof(tVertex);
    if (!vertices.empty()) {
        glVertexPointer(2, GL_FLOAT, stride, &vertices[0].x);
        glTexCoordPointer(2, GL_FLOAT, stride, &vertices[0].u);
        glColorPointer(4, GL_FLOAT, stride, &vertices[0].r);
    }
    for (; executed < commands.size(); ++executed) execute(commands[executed]);
}

bool tGlDrawLayer::frameUnchanged() const {
    return shownValid && commands == shownCommands && vertices == shownVertices;
}

void tGlDrawLayer::frameShown() {
    shownCommands = commands;
    shownVertices = vertices;
    shownValid = true;
}

void tGlDrawLayer::pushQuad(const std::shared_ptr<tGlTexture>& texture, const tPoint (&c)[4], float u0, float v0,
                            float u1, float v1, bool onGrid) {
    tBlendKey key = blend == tBlend::LIGHT ? tBlendKey::LIGHT : tBlendKey::ALPHA;
    if (key == tBlendKey::ALPHA && alpha >= 1.0f && texture->opaque) key = tBlendKey::NONE;
    // Smoothing at texel centres gives the texels themselves; nearest sampling is cheaper.
    const bool smooth = texture->filtered && !onGrid;
    const size_t first = vertices.size();
    const tVertex corners[4] = {
        {c[0].x, c[0].y, u0, v0, red, green, blue, alpha},
        {c[1].x, c[1].y, u1, v0, red, green, blue, alpha},
        {c[2].x, c[2].y, u1, v1, red, green, blue, alpha},
        {c[3].x, c[3].y, u0, v1, red, green, blue, alpha},
    };
    for (int i : {0, 1, 2, 0, 2, 3}) vertices.push_back(corners[i]);
    if (!commands.empty() && commands.size() > executed) {
        tCommand& last = commands.back();
        if (!last.clear && last.texture == texture && last.blend == key && last.smooth == smooth) {
            last.count += 6;
            return;
        }
    }
    commands.push_back({.texture = texture, .blend = key, .smooth = smooth, .first = first, .count = 6});
}

void tGlDrawLayer::pushTransformed(const tImageRef& image, float x, float y, float left, float top) {
    const tGlImage* backend = glImageOf(image);
    if (!backend) return;
    const float local[4][2] = {{left, top},
                               {left + float(image->width), top},
                               {left + float(image->width), top + float(image->height)},
                               {left, top + float(image->height)}};
    tPoint corners[4];
    for (int i = 0; i < 4; ++i) {
        const float u = local[i][0] * scaleX, v = local[i][1] * scaleY;
        corners[i] = {x + u * cosine - v * sine, y + u * sine + v * cosine};
    }
    const bool onGrid = scaleX == 1.0f && scaleY == 1.0f && sine == 0.0f && cosine == 1.0f &&
                        corners[0].x == std::floor(corners[0].x) && corners[0].y == std::floor(corners[0].y);
    pushQuad(backend->texture, corners, backend->u0, backend->v0, backend->u1, backend->v1, onGrid);
}

void tGlDrawLayer::setColor(int r, int g, int b) {
    red = float(std::clamp(r, 0, 255)) / 255.0f;
    green = float(std::clamp(g, 0, 255)) / 255.0f;
    blue = float(std::clamp(b, 0, 255)) / 255.0f;
}

void tGlDrawLayer::setAlpha(float value) { alpha = std::clamp(value, 0.0f, 1.0f); }

void tGlDrawLayer::setScale(float sx, float sy) {
    scaleX = sx;
    scaleY = sy;
}

void tGlDrawLayer::setRotation(float degrees) {
    cosine = std::cos(degrees * kDegreesToRadians);
    sine = std::sin(degrees * kDegreesToRadians);
}

void tGlDrawLayer::setTransform(float degrees, float sx, float sy) {
    setRotation(degrees);
    setScale(sx, sy);
}

void tGlDrawLayer::getScale(float& sx, float& sy) const {
    sx = scaleX;
    sy = scaleY;
}

void tGlDrawLayer::setHandle(const tImageRef& image, float hx, float hy) {
    if (!image) return;
    image->handleX = hx;
    image->handleY = hy;
}

void tGlDrawLayer::midHandle(const tImageRef& image) {
    if (image) setHandle(image, float(image->width) * 0.5f, float(image->height) * 0.5f);
}

void tGlDrawLayer::drawImage(const tImageRef& image, float x, float y, int) {
    if (image) pushTransformed(image, x, y, -image->handleX, -image->handleY);
}

void tGlDrawLayer::tileImage(const tImageRef& image, float x, float y, int) {
    const tGlImage* backend = glImageOf(image);
    if (!backend || image->width <= 0 || image->height <= 0) return;
    const float w = float(image->width), h = float(image->height);
    // The copy whose handle lands on (x, y) fixes the grid; start at the copy covering the corner.
    const float originX = x - image->handleX, originY = y - image->handleY;
    const float startX = originX - std::ceil(originX / w) * w;
    const float startY = originY - std::ceil(originY / h) * h;
    const bool onGrid = startX == std::floor(startX) && startY == std::floor(startY);
    for (float top = startY; top < float(kDrawingHeight); top += h) {
        for (float left = startX; left < float(kDrawingWidth); left += w) {
            const tPoint corners[4] = {{left, top}, {left + w, top}, {left + w, top + h}, {left, top + h}};
            pushQuad(backend->texture, corners, backend->u0, backend->v0, backend->u1, backend->v1, onGrid);
        }
    }
}

void tGlDrawLayer::drawLine(float x1, float y1, float x2, float y2, bool lastPixel) {
    // Through pixel centres, as a quad of the line width with square ends: the first pixel is
    // always covered, the last one when asked.
    const float ax = x1 + 0.5f, ay = y1 + 0.5f, bx = x2 + 0.5f, by = y2 + 0.5f;
    const float length = std::hypot(bx - ax, by - ay);
    if (length == 0.0f && !lastPixel) return;
    const float dx = length > 0.0f ? (bx - ax) / length : 1.0f;
    const float dy = length > 0.0f ? (by - ay) / length : 0.0f;
    const float half = std::max(lineWidth, 1.0f) * 0.5f;
    const float endCap = lastPixel ? half : 0.0f;
    const float nx = -dy * half, ny = dx * half;
    const float sx = ax - dx * half, sy = ay - dy * half;
    const float ex = bx + dx * endCap, ey = by + dy * endCap;
    const tPoint corners[4] = {{sx + nx, sy + ny}, {ex + nx, ey + ny}, {ex - nx, ey - ny}, {sx - nx, sy - ny}};
    pushQuad(white, corners, 0.0f, 0.0f, 1.0f, 1.0f, true);
}

void tGlDrawLayer::drawRect(float x, float y, float w, float h) {
    const tPoint corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    pushQuad(white, corners, 0.0f, 0.0f, 1.0f, 1.0f, true);
}

void tGlDrawLayer::drawText(const tText& text, float x, float y) {
    if (!font) return;
    float pen = 0.0f;
    for (char16_t c : text) {
        const tGlyph* glyph = font->glyph(c);
        if (!glyph) continue;
        if (glyph->image) pushTransformed(glyph->image, x, y, pen + float(glyph->offsetX), float(glyph->offsetY));
        pen += glyph->advance;
    }
}

int tGlDrawLayer::textWidth(const tText& text) const {
    if (!font) return 0;
    int width = 0;
    for (char16_t c : text)
        if (const tGlyph* glyph = font->glyph(c)) width = int(float(width) + glyph->advance);
    return width;
}

void tGlDrawLayer::cls() {
    // A clear hides everything before it, so the frame starts afresh.
    vertices.clear();
    commands.clear();
    executed = 0;
    tCommand clear;
    clear.clear = true;
    commands.push_back(clear);
}

void tGlDrawLayer::flip() {
    if (presentHook)
        presentHook();
    else
        renderFrame();
}

void tGlDrawLayer::showFrame(int drawableWidth, int drawableHeight) {
    renderFrame();
    if (direct) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableWidth, drawableHeight);
    glClear(GL_COLOR_BUFFER_BIT);
    const tLetterbox box = fitDrawingSpace(drawableWidth, drawableHeight);
    glViewport(box.x, drawableHeight - box.y - box.height, box.width, box.height);
    canvas->bind(!box.wholeFactor);
    glDisable(GL_BLEND);
    // The canvas's first row is the bottom of the picture.
    const tVertex quad[4] = {{0, 0, 0, 1, 1, 1, 1, 1},
                             {640, 0, 1, 1, 1, 1, 1, 1},
                             {640, 480, 1, 0, 1, 1, 1, 1},
                             {0, 480, 0, 0, 1, 1, 1, 1}};
    const GLsizei stride = sizeof(tVertex);
    glVertexPointer(2, GL_FLOAT, stride, &quad[0].x);
    glTexCoordPointer(2, GL_FLOAT, stride, &quad[0].u);
    glColorPointer(4, GL_FLOAT, stride, &quad[0].r);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, kDrawingWidth, kDrawingHeight);
}

std::vector<uint8_t> tGlDrawLayer::readFrame() {
    renderFrame();
    std::vector<uint8_t> bottomUp(size_t(kDrawingWidth) * kDrawingHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kDrawingWidth, kDrawingHeight, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    const size_t row = size_t(kDrawingWidth) * 4;
    for (int y = 0; y < kDrawingHeight; ++y)
        std::memcpy(&topDown[size_t(y) * row], &bottomUp[size_t(kDrawingHeight - 1 - y) * row], row);
    return topDown;
}
