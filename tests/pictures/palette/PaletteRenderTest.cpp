// Every chapter's planning screen (a city pinned, its plot open, routes of each kind) and brief
// panel, drawn by the real OpenGL layer on a surfaceless EGL context and read back: each colour
// drawn is one of the palette's, each text reads at 4.5:1 on the pixels under it in normal vision
// and for deuteranopes and protanopes, and the two peoples stay 20 apart in CIELAB.
// Exits 77 (skipped) where EGL cannot give a context, unless CI is set, where that is a failure.
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "app/Resources.h"
#include "app/Shell.h"
#include "game/tGame.h"
#include "headless/tScriptedInput.h"
#include "model/tLevelLoader.h"
#include "platform/gl/GlDrawLayer.h"
#include "platform/gl/OffscreenContext.h"
#include "tests/support/Ci.h"
#include "ui/ColourVision.h"
#include "ui/Paint.h"

namespace {

constexpr int kSkipped = 77;
int failures = 0;

void fail(const std::string& what) {
    if (++failures <= 400) std::printf("FAIL %s\n", what.c_str());
}

std::string rgb(const tColor& c) { return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b); }

// Draws through the OpenGL layer and watches every call: the colour each shape, text and image is
// drawn in, and where each text goes with its colour, alpha and blending. With `textsHidden` it
// draws everything but the texts, which gives the pixels that lie under them.
class tWatchedLayer final : public tDrawLayer {
public:
    struct tTextDrawn {
        tText text;
        float x, y;
        int width;
        tColor color;
        float alpha;
        tBlend blend;
    };

    tWatchedLayer(tGlDrawLayer& gl, const tPalette& colors) : gl(gl) { use(colors); }
    // The preset whose colours are the only ones allowed from now on.
    void use(const tPalette& colors) {
        known.clear();
        for (const tPaletteRole& role : kPaletteRoles) known.insert(rgb(colors.*role.member));
    }
    tGlDrawLayer& gl;
    bool textsHidden = false;
    std::vector<tTextDrawn> texts;
    std::set<std::string> strays;  // colours drawn that the palette does not hold, with the call

    tImageRef loadImage(const std::string& location, int flags) override { return gl.loadImage(location, flags); }
    tFontRef loadFont(const std::string& location, int size, bool smooth) override { return gl.loadFont(location, size, smooth); }
    void setColor(int r, int g, int b) override {
        color = {r, g, b};
        gl.setColor(r, g, b);
    }
    void setAlpha(float a) override {
        alpha = a;
        gl.setAlpha(a);
    }
    void setBlend(tBlend mode) override {
        blend = mode;
        gl.setBlend(mode);
    }
    void setLineWidth(float width) override { gl.setLineWidth(width); }
    void setScale(float sx, float sy) override { gl.setScale(sx, sy); }
    void setRotation(float degrees) override { gl.setRotation(degrees); }
    void setTransform(float degrees, float sx, float sy) override { gl.setTransform(degrees, sx, sy); }
    void getScale(float& sx, float& sy) const override { gl.getScale(sx, sy); }
    void setHandle(const tImageRef& image, float hx, float hy) override { gl.setHandle(image, hx, hy); }
    void midHandle(const tImageRef& image) override { gl.midHandle(image); }
    void setFont(const tFontRef& font) override { gl.setFont(font); }
    tFontRef getFont() const override { return gl.getFont(); }

    void drawImage(const tImageRef& image, float x, float y, int frame) override {
        checkImage(image);
        gl.drawImage(image, x, y, frame);
    }
    void tileImage(const tImageRef& image, float x, float y, int frame) override {
        checkImage(image);
        gl.tileImage(image, x, y, frame);
    }
    void drawLine(float x1, float y1, float x2, float y2, bool lastPixel) override {
        check("line");
        gl.drawLine(x1, y1, x2, y2, lastPixel);
    }
    void drawRect(float x, float y, float w, float h) override {
        check("rect");
        gl.drawRect(x, y, w, h);
    }
    void drawText(const tText& text, float x, float y) override {
        check("text " + toUtf8(text));
        texts.push_back({text, x, y, gl.textWidth(text), color, alpha, blend});
        if (!textsHidden) gl.drawText(text, x, y);
    }
    int textWidth(const tText& text) const override { return gl.textWidth(text); }
    void beginStaticLayer() override { gl.beginStaticLayer(); }
    void endStaticLayer() override { gl.endStaticLayer(); }
    void cls() override { gl.cls(); }
    void flip() override { gl.flip(); }

private:
    void check(const std::string& call) {
        if (alpha > 0.0f && !known.count(rgb(color))) strays.insert("color " + rgb(color) + " for " + call);
    }
    // An image is drawn as it was made or tinted by one of the palette's colours.
    void checkImage(const tImageRef& image) {
        if (image && alpha > 0.0f && !(color == kImageAsMade) && !known.count(rgb(color)))
            strays.insert("color " + rgb(color) + " for image " + image->location);
    }
    std::set<std::string> known;
    tColor color{255, 255, 255};
    float alpha = 1.0f;
    tBlend blend = tBlend::ALPHA;
};

class tFrameKeeper final : public tShellHost {
public:
    explicit tFrameKeeper(tGlDrawLayer& layer) : layer(layer) {}
    void waitForNextFrame() override { frame = layer.readFrame(); }
    void sleepMs(int) override {}
    std::vector<uint8_t> frame;

private:
    tGlDrawLayer& layer;
};

tColor pixel(const std::vector<uint8_t>& frame, int x, int y) {
    const size_t at = (size_t(y) * 640 + size_t(x)) * 4;
    return {frame[at], frame[at + 1], frame[at + 2]};
}

// The pixel a text's colour makes where it covers the pixel wholly, over `under`.
tColor covered(const tWatchedLayer::tTextDrawn& text, const tColor& under) {
    const auto channel = [&](int u, int c) {
        const float v = text.blend == tBlend::LIGHT ? float(u) + float(c) * text.alpha
                                                    : float(c) * text.alpha + float(u) * (1.0f - text.alpha);
        return std::clamp(static_cast<int>(std::lround(v)), 0, 255);
    };
    return {channel(under.r, text.color.r), channel(under.g, text.color.g), channel(under.b, text.color.b)};
}

struct tWorst {
    double ratio = 99.0;
    std::string where;
};
std::map<tVision, tWorst> worstText;

// Each text's pixels that its glyphs cover wholly (a drawn pixel equal, within rounding, to the
// text's colour blended over the pixel beneath: partly covered edges and anything drawn over the
// text later are left out) must stand 4.5:1 from the pixel beneath.
void checkTexts(const std::string& screen, const std::vector<tWatchedLayer::tTextDrawn>& texts, const std::vector<uint8_t>& with,
                const std::vector<uint8_t>& without, int lineHeight) {
    for (const auto& text : texts) {
        if (text.alpha <= 0.0f || text.text.empty()) continue;
        std::map<tVision, double> lowest;
        int glyphPixels = 0;
        const int left = std::max(0, int(std::floor(text.x))), right = std::min(640, int(std::ceil(text.x)) + text.width);
        const int top = std::max(0, int(std::floor(text.y))), bottom = std::min(480, int(std::ceil(text.y)) + lineHeight);
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                const tColor drawn = pixel(with, x, y), under = pixel(without, x, y);
                if (drawn == under) continue;
                const tColor whole = covered(text, under);
                if (std::abs(drawn.r - whole.r) > 2 || std::abs(drawn.g - whole.g) > 2 || std::abs(drawn.b - whole.b) > 2) continue;
                ++glyphPixels;
                for (tVision vision : kVisions) {
                    const double ratio = contrastRatio(drawn, under, vision);
                    if (!lowest.count(vision) || ratio < lowest[vision]) lowest[vision] = ratio;
                }
            }
        const std::string where = screen + ": \"" + toUtf8(text.text) + "\" at " + std::to_string(int(text.x)) + "," +
                                  std::to_string(int(text.y)) + " in " + rgb(text.color);
        if (glyphPixels == 0) continue;  // wholly covered by what was drawn after it
        for (const auto& [vision, ratio] : lowest) {
            if (ratio < worstText[vision].ratio) worstText[vision] = {ratio, where};
            if (ratio < 4.5) {
                char figure[32];
                std::snprintf(figure, sizeof figure, "%.2f", ratio);
                fail(where + ": contrast " + figure + ":1 in " + visionName(vision));
            }
        }
    }
}

}  // namespace

int main() {
    if (chdir(VELDRANE_SOURCE_DIR) != 0) {
        std::printf("no source folder\n");
        return 1;
    }
    tOffscreenContext context;
    std::string error;
    if (!context.open(error)) {
        std::printf("%s: %s\n", runningInCi() ? "FAIL" : "SKIPPED", error.c_str());
        return runningInCi() ? 1 : kSkipped;
    }
    tGlDrawLayer gl;
    if (!gl.attachContext(error)) {
        std::printf("FAIL the OpenGL layer refuses the context: %s\n", error.c_str());
        return 1;
    }
    gl.setPresentHook({});        // frames are read back, never shown
    gl.selectTarget(1280, 960);   // into the canvas: there is no window
    gl.keepStaticPictures(false); // every call drawn as it comes, so hiding the texts hides only them

    for (std::size_t preset = 0; preset < kPaletteCount; ++preset) {
        const tPalette& colors = paletteOf(static_cast<tPaletteId>(preset));
        for (tVision vision : kVisions) {
            const double apart = deltaE(colors.summer, colors.outfolk, vision);
            std::printf("%s: peoples %.1f apart (CIELAB 1976) in %s\n", std::string(paletteName(tPaletteId(preset))).c_str(),
                        apart, visionName(vision));
            if (apart < 20.0) fail(std::string("the two peoples are too close in ") + visionName(vision));
        }
    }

    tWatchedLayer layer(gl, paletteOf(tPaletteId::STANDARD));
    registerLoaderScript();
    tAssets assets = loadResources(layer);
    tMusicDeck music;
    tScriptedInput pointer;
    pointer.setPointer(5, 200);  // on the map's left margin, off every plot, button and city
    tGame game(assets, music, tPlayerFolders{});
    game.writesFiles = false;
    game.keepsPlans = false;
    game.init();

    tFrameKeeper keeper(gl);
    tShell shell{layer, pointer, assets, music, keeper};
    const tFrameGame frameGame{[] { return true; }, [](const tFrameInput&) {}, [&game](tDrawLayer& g) { game.draw(g); }, {}};
    const auto drawn = [&](bool textsHidden) {
        layer.textsHidden = textsHidden;
        layer.texts.clear();
        float fade = 0.0f;
        runFrames(shell, frameGame, fade, 1);
        return keeper.frame;
    };
    const auto checkScreen = [&](const std::string& name) {
        const std::vector<uint8_t> without = drawn(true);
        const std::vector<uint8_t> with = drawn(false);
        const auto texts = layer.texts;
        if (texts.empty()) fail(name + ": no text drawn");
        // VELDRANE_RENDER_SHOTS=FOLDER keeps each screen as a PPM picture, for a reviewer's eyes.
        if (const char* folder = std::getenv("VELDRANE_RENDER_SHOTS")) {
            std::string path = std::string(folder) + "/" + name + ".ppm";
            std::replace(path.begin() + long(std::strlen(folder)) + 1, path.end(), ' ', '-');
            if (FILE* out = std::fopen(path.c_str(), "wb")) {
                std::fprintf(out, "P6 640 480 255\n");
                for (size_t i = 0; i < with.size(); i += 4) std::fwrite(&with[i], 1, 3, out);
                std::fclose(out);
            }
        }
        checkTexts(name, texts, with, without, assets.lineHeight());
    };

    int screens = 0;
    // Every chapter in both languages, and in every preset of the palette.
    for (std::size_t preset = 0; preset < kPaletteCount; ++preset)
    for (tLanguage language : {tLanguage::zh, tLanguage::en})
    for (int chapter = 1; chapter <= 20; ++chapter) {
        const std::string where = std::string(paletteName(tPaletteId(preset))) + " " + languageCode(language) + " ";
        assets.usePalette(static_cast<tPaletteId>(preset));
        layer.use(assets.colors());
        game.useLanguage(language);
        const std::string file = "level/level" + std::to_string(chapter) + ".lua";
        const tLevelRef level = loadLevel(file).level;
        if (!level || level->cities.empty()) {
            fail(file + " does not load");
            continue;
        }
        game.levelSelector.currentLevel = chapter;
        game.startLevel(level);
        level->id = chapter;
        // One route of each kind from the first city, opened over the first half of the time line,
        // so the map, the time bar's flags and the plot all carry both peoples.
        const int cities = static_cast<int>(level->cities.size());
        for (int k = 0; k < 3 && k + 1 < cities; ++k) {
            game.edit(PlanAction{.kind = PlanAction::TIME, .time = 0.1f * float(k)});
            game.edit(PlanAction{.kind = PlanAction::CREATE, .from = 1, .toward = k + 2, .arrowType = static_cast<tRouteType>(k + 1)});
        }
        game.edit(PlanAction{.kind = PlanAction::TIME, .time = 0.45f});
        game.enterState(tGame::NORMAL);
        game.planning.pinnedCity = level->cities[0];
        checkScreen(where + "chapter " + std::to_string(chapter) + " planning");
        game.showBrief(true);
        checkScreen(where + "chapter " + std::to_string(chapter) + " brief");
        game.showBrief(false);
        game.planning.pinnedCity = nullptr;
        screens += 2;
    }

    for (const std::string& stray : layer.strays) fail("not in the palette: " + stray);
    for (tVision vision : kVisions)
        std::printf("lowest text contrast in %s: %.2f:1 (%s)\n", visionName(vision), worstText[vision].ratio,
                    worstText[vision].where.c_str());
    std::printf("%d screens, %d failures\n", screens, failures);
    return failures == 0 ? 0 : 1;
}
