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

// Null when there is no image or it carries no backend. The cast is unchecked, so an image
// reaching this layer must hold a tGlImage as its backend.
const tGlImage* glImageOf(const tImageRef& image) {
    return image ? static_cast<const tGlImage*>(image->backend.get()) : nullptr;
}

// Needs a current context. A version such as "2.1 ..." parses to 2 and falls through to the
// extension list, while a string beginning "OpenGL ES" parses to 0, which is why it has its own
// test.
bool contextCanRenderOffscreen() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version && std::atoi(version) >= 3) return true;
    // OpenGL ES 2 and WebGL 1 have framebuffer objects built in.
    if (version && std::strncmp(version, "OpenGL ES", 9) == 0) return true;
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions && std::strstr(extensions, "GL_ARB_framebuffer_object");
}

}  // namespace

// Makes no OpenGL calls, because a layer can exist before attachContext(). Marking the white texel
// opaque lets pushQuad() turn blending off for solid shapes at full alpha.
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
    // The kept pictures of the static layers; the canvas for scaled displays comes when one is shown.
    for (auto [texture, target] : {std::pair{&picture, &pictureFramebuffer}, std::pair{&liftedPicture, &liftedFramebuffer}}) {
        if (!makeOffscreen(*texture, *target)) {
            error = "offscreen pictures cannot be made";
            return false;
        }
    }
    applyFixedState();
    // This clear colour is not set again, so it is also what the recorded clears and the bars
    // around a letterboxed frame use.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    return true;
}

// Storage has to exist before the texture is attached, since an attachment without it leaves the
// framebuffer incomplete; hence sizeOffscreen() comes first. Framebuffer 0 is bound on return, so
// a caller that wants to draw into the new target must bind it.
bool tGlDrawLayer::makeOffscreen(std::shared_ptr<tGlTexture>& texture, unsigned& target) {
    texture = std::make_shared<tGlTexture>();
    texture->filtered = false;
    sizeOffscreen(*texture);
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    target = name;
    glBindFramebuffer(GL_FRAMEBUFFER, name);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->id, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

// Allocates without data, so whatever the texture held is lost and anything kept in it must be
// drawn again.
void tGlDrawLayer::sizeOffscreen(tGlTexture& texture) {
    texture.width = view_.width;
    texture.height = view_.height;
    texture.bind(false);
#ifdef __EMSCRIPTEN__
    // WebGL 1 refuses BGRA; the order matters to no one there.
    constexpr GLenum kOrder = GL_RGBA;
#else
    // Stored in the order windows use: software renderers copy it faster into them.
    constexpr GLenum kOrder = GL_BGRA;
#endif
    // Sized again in place: the framebuffers it is attached to keep it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, view_.width, view_.height, 0, kOrder, GL_UNSIGNED_BYTE, nullptr);
}

// May be called before there is a context, when it just stores the view.
void tGlDrawLayer::setView(const tView& view) {
    if (view == view_) return;
    const bool resized = view.width != view_.width || view.height != view_.height;
    view_ = view;
    if (!picture) return;  // no context yet: attaching it makes everything at this view
    if (resized)
        for (const std::shared_ptr<tGlTexture>* texture : {&picture, &liftedPicture, &canvas})
            if (*texture) sizeOffscreen(**texture);
    // The kept commands could still compare equal after the view moved, yet their pixels would
    // belong elsewhere, so both pictures must be dropped by hand.
    pictureValid = liftedValid = false;
    applyFixedState();
    // Whether a window can be drawn into directly depends on the view's size, so the choice is
    // made again for the same drawable.
    if (targetWidth > 0) selectTarget(targetWidth, targetHeight);
    invalidate();
}

void tGlDrawLayer::applyFixedState() {
    glViewport(0, 0, view_.width, view_.height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Bottom and top are swapped so that y grows downwards: with a 640x480 view at (0, 0), the
    // point (0, 0) is the top left and (640, 480) the bottom right. Quads can thus be recorded in
    // the game's own coordinates.
    glOrtho(double(view_.x), double(view_.x + view_.width), double(view_.y + view_.height), double(view_.y), -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    // Mirrored images (a negative scale) and lines produce quads of either winding, so culling
    // would make some of them vanish.
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
}

// Binds the target even when nothing changed, so the caller can count on the right framebuffer and
// viewport afterwards.
void tGlDrawLayer::selectTarget(int drawableWidth, int drawableHeight) {
    const bool fits = drawableWidth == view_.width && drawableHeight == view_.height;
    // A new target or a new letterbox leaves nothing of the shown frame on the display.
    if (fits != direct || drawableWidth != targetWidth || drawableHeight != targetHeight) invalidate();
    direct = fits;
    targetWidth = drawableWidth;
    targetHeight = drawableHeight;
    bindTarget();
}

void tGlDrawLayer::bindTarget() {
    // The canvas's 1.2 MB are spent only once the display is not the drawing space's size; made
    // like the kept pictures, which were made already, it cannot fail where they did not.
    if (!direct && !canvas) makeOffscreen(canvas, framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, direct ? 0 : framebuffer);
    // Right for both targets: the window is drawn into directly only when it has exactly the
    // view's size.
    glViewport(0, 0, view_.width, view_.height);
}

// OpenGL keeps raw pointers into the vector, so this must be called again whenever the vector may
// have grown or another array was pointed at. An empty vector has no element to take the address
// of.
void tGlDrawLayer::pointAt(const std::vector<tVertex>& source) {
    if (source.empty()) return;
    const GLsizei stride = sizeof(tVertex);
    glVertexPointer(2, GL_FLOAT, stride, &source[0].x);
    glTexCoordPointer(2, GL_FLOAT, stride, &source[0].u);
    glColorPointer(4, GL_FLOAT, stride, &source[0].r);
}

// Draws from whichever vertex array was pointed at last, so `first` must be an index into that
// one. A clear returns early because it carries no texture.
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
        // LIGHT adds source times alpha to what is there: 0.2 under a source of 0.5 at alpha 0.5
        // becomes 0.45. ALPHA also scales what is there by one minus alpha, giving 0.35, so its
        // result depends on drawing order.
        glBlendFunc(GL_SRC_ALPHA, command.blend == tBlendKey::LIGHT ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    }
    glDrawArrays(GL_TRIANGLES, GLint(command.first), GLsizei(command.count));
}

// Draws only commands from `executed` on, so it can be called several times in a frame, as
// readFrame() followed by a flip does, without drawing anything twice.
void tGlDrawLayer::renderFrame() {
    if (executed >= commands.size()) return;
    tPicturePlan plan;
    // The kept pictures cover the whole view, so they can only start a frame. Once some of it has
    // been drawn they would wipe that out, and the plan stays empty.
    if (executed == 0) plan = planPicture();
    layersInPicture = int(plan.base.size() + plan.lifted.size());
    reusedPicture = false;
    if (layersInPicture > 0) {
        drawPicture(plan);
        executed = 1;  // the clear went into the picture
    }
    // Comes after drawPicture(), which leaves the arrays pointing at its own vertices.
    pointAt(vertices);
    auto base = plan.base.begin(), lifted = plan.lifted.begin();
    for (; executed < commands.size(); ++executed) {
        if (base != plan.base.end() && executed == base->first) {
            // The loop's increment supplies the last step: for a layer [1, 4) this sets 3 and the
            // next command is 4. Planned layers are never empty and stand in ascending order, so
            // one iterator for each list is enough.
            executed = (base++)->end - 1;
            continue;
        }
        if (lifted != plan.lifted.end() && executed == lifted->first) {
            // Outside these rectangles the lifted picture already holds this layer's light; inside
            // them the base picture was put back, so the light is added here, at its recorded
            // place.
            executeInside(lifted->first, lifted->end, plan.redrawn);
            executed = (lifted++)->end - 1;
            continue;
        }
        execute(commands[executed]);
    }
}

// Sorts the closed static layers. With the clear at 0, a layer [1, 3), a sprite at 3 and a
// light-only layer [4, 6), the first goes into the base, the sprite's pixels are noted as covered,
// and the second is lifted with those pixels to be redrawn.
tGlDrawLayer::tPicturePlan tGlDrawLayer::planPicture() const {
    tPicturePlan plan;
    if (!keepPictures || pictureFramebuffer == 0 || commands.empty() || !commands[0].clear) return plan;
    auto light = [this](size_t first, size_t end) {
        return std::all_of(commands.begin() + ptrdiff_t(first), commands.begin() + ptrdiff_t(end),
                           [](const tCommand& c) { return c.blend == tBlendKey::LIGHT; });
    };
    // Layers before anything else is drawn go into the base; later ones that only add light are
    // lifted, with the pixels touched by what they were meant to cover redrawn in order.
    std::vector<tRect> covered;
    size_t at = 1;
    bool passedAny = false;
    for (const tSpan& layer : layers) {
        // Skips a layer still open, whose end is not known, and one in which nothing was drawn.
        if (layer.end == SIZE_MAX || layer.end == layer.first) continue;
        // A gap between the last closed layer and this one means ordinary drawing happened there.
        // From then on no layer can join the base, which is painted before everything else.
        if (layer.first > at) {
            passedAny = true;
            addCovered(at, layer.first, covered);
        }
        if (!passedAny) {
            plan.base.push_back(layer);
        } else if (light(layer.first, layer.end)) {
            plan.lifted.push_back(layer);
            // Replaces the earlier list rather than adding to it, because `covered` keeps growing
            // and includes what earlier lifted layers needed. What is drawn after the last lifted
            // layer does not get in.
            plan.redrawn = covered;
        } else {
            // This layer is neither first nor pure light, so it is drawn call by call and counts
            // as something later light must fall on.
            addCovered(layer.first, layer.end, covered);
        }
        at = layer.end;
    }
    return plan;
}

void tGlDrawLayer::addCovered(size_t first, size_t end, std::vector<tRect>& rects) const {
    // Beyond this many separate places, one rectangle around them all is cheaper to redraw.
    constexpr size_t kMostRects = 32;
    for (size_t i = first; i < end; ++i) {
        const tCommand& command = commands[i];
        if (command.clear || command.blend == tBlendKey::LIGHT) continue;
        // Relies on pushQuad() writing exactly six vertices per quad. The bounds are of the
        // corners, so a rotated quad gets its upright bounding box.
        for (size_t q = command.first; q < command.first + command.count; q += 6) {
            float minX = vertices[q].x, maxX = minX, minY = vertices[q].y, maxY = minY;
            for (size_t v = q + 1; v < q + 6; ++v) {
                minX = std::min(minX, vertices[v].x);
                maxX = std::max(maxX, vertices[v].x);
                minY = std::min(minY, vertices[v].y);
                maxY = std::max(maxY, vertices[v].y);
            }
            // Every pixel whose centre the quad may cover, and one more around for rounding.
            minX -= float(view_.x), maxX -= float(view_.x), minY -= float(view_.y), maxY -= float(view_.y);
            // A quad from x 10 to 20 in a view starting at 0 gives left 9 and right 21. Clamping
            // to the view can leave nothing of a quad that lies outside it, which the next test
            // drops.
            tRect rect{std::max(int(std::floor(minX)) - 1, 0), std::max(int(std::floor(minY)) - 1, 0),
                       std::min(int(std::ceil(maxX)) + 1, view_.width),
                       std::min(int(std::ceil(maxY)) + 1, view_.height)};
            if (rect.left >= rect.right || rect.top >= rect.bottom) continue;
            // Rectangles are kept apart: a pixel inside two would get the lifted layers twice.
            for (bool merged = true; merged;) {
                merged = false;
                for (auto it = rects.begin(); it != rects.end(); ++it) {
                    if (it->left < rect.right && rect.left < it->right && it->top < rect.bottom && rect.top < it->bottom) {
                        rect = {std::min(rect.left, it->left), std::min(rect.top, it->top), std::max(rect.right, it->right),
                                std::max(rect.bottom, it->bottom)};
                        rects.erase(it);
                        merged = true;
                        break;
                    }
                }
            }
            rects.push_back(rect);
            if (rects.size() > kMostRects) {
                tRect all = rects.front();
                for (const tRect& r : rects)
                    all = {std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right),
                           std::max(all.bottom, r.bottom)};
                rects.assign(1, all);
            }
        }
    }
}

// Renumbering from 0 makes a layer comparable between frames: one more sprite recorded ahead of it
// shifts its position in `vertices`, but not the gathered copy, so its picture can still be
// reused.
void tGlDrawLayer::gather(const std::vector<tSpan>& spans, std::vector<tCommand>& into,
                          std::vector<tVertex>& intoVertices) const {
    for (const tSpan& span : spans) {
        for (size_t i = span.first; i < span.end; ++i) {
            tCommand command = commands[i];
            command.first = intoVertices.size();
            intoVertices.insert(intoVertices.end(), vertices.begin() + ptrdiff_t(commands[i].first),
                                vertices.begin() + ptrdiff_t(commands[i].first + commands[i].count));
            into.push_back(std::move(command));
        }
    }
}

// Compares the planned layers with those last painted, repaints the pictures that differ, then
// copies the result to the target. Textures are compared by pointer, not content; the stored
// commands keep them alive, so a new texture cannot turn up at an old one's address.
void tGlDrawLayer::drawPicture(const tPicturePlan& plan) {
    std::vector<tCommand> wanted, wantedLifted;
    std::vector<tVertex> wantedVertices, wantedLiftedVertices;
    gather(plan.base, wanted, wantedVertices);
    gather(plan.lifted, wantedLifted, wantedLiftedVertices);
    const bool baseReused = pictureValid && wanted == pictureCommands && wantedVertices == pictureVertices;
    if (!baseReused) {
        glBindFramebuffer(GL_FRAMEBUFFER, pictureFramebuffer);
        // Command 0 is a clear whenever layers were planned; planPicture() checks that.
        execute(commands[0]);
        pointAt(wantedVertices);
        for (const tCommand& command : wanted) execute(command);
        pictureCommands = std::move(wanted);
        pictureVertices = std::move(wantedVertices);
        pictureValid = true;
        // The lifted picture starts as a copy of the base, so a new base makes it stale even if
        // its own layers are unchanged.
        liftedValid = false;
    }
    const bool liftedReused = plan.lifted.empty() ||
                              (liftedValid && wantedLifted == liftedCommands && wantedLiftedVertices == liftedVertices);
    if (!liftedReused) {
        glBindFramebuffer(GL_FRAMEBUFFER, liftedFramebuffer);
        drawWhole(*picture, false);
        pointAt(wantedLiftedVertices);
        for (const tCommand& command : wantedLifted) execute(command);
        liftedCommands = std::move(wantedLifted);
        liftedVertices = std::move(wantedLiftedVertices);
        liftedValid = true;
    }
    reusedPicture = baseReused && liftedReused;
    // The pictures were painted through their own framebuffers; without this the copy below would
    // miss the frame's target.
    bindTarget();
    drawWhole(plan.lifted.empty() ? *picture : *liftedPicture, false);
    if (plan.lifted.empty() || plan.redrawn.empty()) return;
    glEnable(GL_SCISSOR_TEST);
    for (const tRect& rect : plan.redrawn) {
        scissorTo(rect);
        // Takes the light out of these places again, so that renderFrame() can draw what lies
        // beneath it first and then add it through executeInside().
        drawWhole(*picture, false);
    }
    glDisable(GL_SCISSOR_TEST);
}

// The rectangles must not overlap, or added light would count twice where they do. Every command
// is sent once per rectangle, which is why addCovered() limits their number.
void tGlDrawLayer::executeInside(size_t first, size_t end, const std::vector<tRect>& rects) {
    if (rects.empty()) return;
    glEnable(GL_SCISSOR_TEST);
    for (const tRect& rect : rects) {
        scissorTo(rect);
        for (size_t i = first; i < end; ++i) execute(commands[i]);
    }
    glDisable(GL_SCISSOR_TEST);
}

// In a view 480 high, a rectangle from row 10 to row 30 becomes a scissor box starting at 450 and
// 20 high.
void tGlDrawLayer::scissorTo(const tRect& rect) {
    // Window rows count from the bottom.
    glScissor(rect.left, view_.height - rect.bottom, rect.right - rect.left, rect.bottom - rect.top);
}

// Fills whichever viewport is set, because the quad spans exactly what the projection shows;
// showFrame() uses this to scale. It leaves the vertex arrays pointing at a local quad, so
// pointAt() is needed before recorded vertices are drawn.
void tGlDrawLayer::drawWhole(tGlTexture& texture, bool smooth) {
    texture.bind(smooth);
    glDisable(GL_BLEND);
    // The texture's first row is the bottom of the picture.
    const float left = float(view_.x), top = float(view_.y), right = left + float(view_.width),
                bottom = top + float(view_.height);
    const tVertex quad[4] = {{left, top, 0, 1, 1, 1, 1, 1},
                             {right, top, 1, 1, 1, 1, 1, 1},
                             {right, bottom, 1, 0, 1, 1, 1, 1},
                             {left, bottom, 0, 0, 1, 1, 1, 1}};
    const GLsizei stride = sizeof(tVertex);
    glVertexPointer(2, GL_FLOAT, stride, &quad[0].x);
    glTexCoordPointer(2, GL_FLOAT, stride, &quad[0].u);
    glColorPointer(4, GL_FLOAT, stride, &quad[0].r);
    // Texels as they are, with no colour to multiply by: the cheapest copy a software renderer has.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    // Recorded quads carry their tint and alpha in the vertex colours, which count only while the
    // texture is multiplied by them.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

// Vertices hold position, colour and alpha, so equal lists mean the same picture as long as the
// textures' contents have not changed. invalidate() covers the cases the lists cannot show, such
// as a moved view.
bool tGlDrawLayer::frameUnchanged() const {
    return shownValid && commands == shownCommands && vertices == shownVertices;
}

// Copies rather than moves, because the recording stays current until the next cls().
void tGlDrawLayer::frameShown() {
    shownCommands = commands;
    shownVertices = vertices;
    shownValid = true;
}

void tGlDrawLayer::pushQuad(const std::shared_ptr<tGlTexture>& texture, const tPoint (&c)[4], float u0, float v0,
                            float u1, float v1, bool onGrid) {
    tBlendKey key = blend == tBlend::LIGHT ? tBlendKey::LIGHT : tBlendKey::ALPHA;
    // Only full alpha together with an opaque texture makes blending pointless; either one alone
    // can still let the background through.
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
    // Two triangles, 0-1-2 and 0-2-3, sharing the diagonal from top left to bottom right.
    for (int i : {0, 1, 2, 0, 2, 3}) vertices.push_back(corners[i]);
    // The last command may grow only if it has not been drawn yet and does not lie before a
    // layer's edge. With 5 commands all executed, a quad added to the fifth would never reach the
    // screen, so a sixth is started.
    if (commands.size() > std::max(executed, mergeFloor)) {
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
        // With y downwards, positive angles turn clockwise: at 90 degrees the local point (1, 0)
        // lands at (x, y + 1). Scaling comes first, along the image's own axes.
        corners[i] = {x + u * cosine - v * sine, y + u * sine + v * cosine};
    }
    // The comparisons are exact on purpose: a tiny leftover sine, as after a turn of 360 degrees,
    // merely keeps the texture's smoothing on.
    const bool onGrid = scaleX == 1.0f && scaleY == 1.0f && sine == 0.0f && cosine == 1.0f &&
                        corners[0].x == std::floor(corners[0].x) && corners[0].y == std::floor(corners[0].y);
    pushQuad(backend->texture, corners, backend->u0, backend->v0, backend->u1, backend->v1, onGrid);
}

// Colour, alpha and blend are taken over when a quad is recorded, so a change affects later
// drawing only.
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

// The handle is stored in the image, not in the layer, so it applies to every later drawing of
// that image by whoever shares it.
void tGlDrawLayer::setHandle(const tImageRef& image, float hx, float hy) {
    if (!image) return;
    image->handleX = hx;
    image->handleY = hy;
}

// An odd size gives a half handle, 16.5 for 33, so at whole coordinates the corners fall between
// pixels and pushTransformed() does not treat the image as on the grid.
void tGlDrawLayer::midHandle(const tImageRef& image) {
    if (image) setHandle(image, float(image->width) * 0.5f, float(image->height) * 0.5f);
}

void tGlDrawLayer::drawImage(const tImageRef& image, float x, float y, int) {
    if (image) pushTransformed(image, x, y, -image->handleX, -image->handleY);
}

// Covers the whole view with copies at their natural size; scale and rotation are not applied.
void tGlDrawLayer::tileImage(const tImageRef& image, float x, float y, int) {
    const tGlImage* backend = glImageOf(image);
    if (!backend || image->width <= 0 || image->height <= 0) return;
    const float w = float(image->width), h = float(image->height);
    // The copy whose handle lands on (x, y) fixes the grid; start at the copy covering the corner.
    const float originX = x - image->handleX, originY = y - image->handleY;
    // Moves by whole copies to the last start at or before the view's left edge. With the view at
    // 0 and a width of 64, an origin of 10 gives -54, one of -70 gives -6, and one of 0 stays.
    const float startX = originX - std::ceil((originX - float(view_.x)) / w) * w;
    const float startY = originY - std::ceil((originY - float(view_.y)) / h) * h;
    const bool onGrid = startX == std::floor(startX) && startY == std::floor(startY);
    for (float top = startY; top < float(view_.y + view_.height); top += h) {
        for (float left = startX; left < float(view_.x + view_.width); left += w) {
            const tPoint corners[4] = {{left, top}, {left + w, top}, {left + w, top + h}, {left, top + h}};
            pushQuad(backend->texture, corners, backend->u0, backend->v0, backend->u1, backend->v1, onGrid);
        }
    }
}

// From (10, 5) to (13, 5) at width 1 with the last pixel, the quad spans x 10 to 14 and y 5 to 6,
// four pixels; without it the quad stops at 13.5.
void tGlDrawLayer::drawLine(float x1, float y1, float x2, float y2, bool lastPixel) {
    // Through pixel centres, as a quad of the line width with square ends: the first pixel is
    // always covered, the last one when asked.
    const float ax = x1 + 0.5f, ay = y1 + 0.5f, bx = x2 + 0.5f, by = y2 + 0.5f;
    const float length = std::hypot(bx - ax, by - ay);
    if (length == 0.0f && !lastPixel) return;
    // A line of no length has no direction, so it is taken to run rightwards, which yields a
    // square as wide as the line. It also avoids dividing by zero.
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

// The pen moves in unscaled units and is passed on as a local offset, so scale and rotation act on
// the whole line of text about (x, y). A character without a glyph takes no room; one without an
// image, such as a space, still advances.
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

int tGlDrawLayer::textWidth(const tText& text) const { return font ? font->textWidth(text) : 0; }

// Raising the merge floor makes the layer's first quad start a new command, so the span holds
// exactly the layer's own drawing. Layers do not nest: a second begin is ignored and the first end
// closes the layer.
void tGlDrawLayer::beginStaticLayer() {
    if (layerOpen) return;
    layerOpen = true;
    mergeFloor = commands.size();
    layers.push_back({.first = commands.size()});
}

void tGlDrawLayer::endStaticLayer() {
    if (!layerOpen) return;
    layerOpen = false;
    // Keeps what follows from joining the layer's last command, which would change the layer from
    // frame to frame.
    mergeFloor = commands.size();
    layers.back().end = commands.size();
}

void tGlDrawLayer::cls() {
    // A clear hides everything before it, so the frame starts afresh.
    vertices.clear();
    commands.clear();
    executed = 0;
    layers.clear();
    layerOpen = false;
    mergeFloor = 0;
    tCommand clear;
    clear.clear = true;
    commands.push_back(clear);
}

// With a hook set, drawing is left entirely to it; without one the frame is drawn but showFrame()
// is not called.
void tGlDrawLayer::flip() {
    if (presentHook)
        presentHook();
    else
        renderFrame();
}

// A frame drawn directly is already in the window. Otherwise the whole window is cleared for the
// bars and the canvas drawn into the box, smoothed unless the scale is a whole factor.
void tGlDrawLayer::showFrame(int drawableWidth, int drawableHeight) {
    renderFrame();
    if (direct) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableWidth, drawableHeight);
    glClear(GL_COLOR_BUFFER_BIT);
    const tLetterbox box = fitDrawingSpace(drawableWidth, drawableHeight, scaling, view_.width, view_.height);
    // The box counts from the top, viewports from the bottom: in a drawable 600 high, a box at y
    // 100 and 480 high starts at 20.
    glViewport(box.x, drawableHeight - box.y - box.height, box.width, box.height);
    drawWhole(*canvas, !box.wholeFactor);
    bindTarget();
}

// Finishes the recorded drawing first, then reads from the framebuffer currently bound. OpenGL
// returns the bottom row first, so with a height of 480 output row 0 comes from row 479.
std::vector<uint8_t> tGlDrawLayer::readFrame() {
    renderFrame();
    const int width = view_.width, height = view_.height;
    std::vector<uint8_t> bottomUp(size_t(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    const size_t row = size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(&topDown[size_t(y) * row], &bottomUp[size_t(height - 1 - y) * row], row);
    return topDown;
}
