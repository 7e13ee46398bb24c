// The OpenGL drawing layer on a real context (SDL's offscreen driver), read back pixel by pixel.
#include <gtest/gtest.h>
#include "tests/support/Ci.h"
#include <array>
#include <cstdlib>
#include "Fixtures.h"
#include "stream/Streams.h"
#include "platform/gl/GlDrawLayer.h"
#include "platform/sdl/SdlDisplay.h"

namespace {

using tRgb = std::array<int, 3>;

// Drawn straight into a 640x480 window, or into the offscreen canvas used for scaled displays.
enum class tTarget { WINDOW, CANVAS };

// Runs each test twice, once per target, on one shared drawing layer. A test draws, calls read()
// to fetch the picture, and then looks at pixels with at() or lit(), which see the last read and
// not later drawing. Coordinates are those of the 640x480 screen for both targets, so the same
// expectations serve the window and the larger canvas.
class GlDrawLayerTest : public ::testing::TestWithParam<tTarget> {
protected:
    // One context for the whole suite: Mesa does not survive making a second one after the first
    // is gone in the same process.
    static inline tGlDrawLayer* layerOnce = nullptr;
    static inline tSdlDisplay* displayOnce = nullptr;
    static inline std::string unavailable;

    // Failures are stored in unavailable instead of reported here, and SetUp() turns them into a
    // skip or, in CI, a failure for each test.
    static void SetUpTestSuite() {
        // Made before anything can fail, because each test object binds a reference to it even
        // when there is no video.
        layerOnce = new tGlDrawLayer;
        displayOnce = new tSdlDisplay;
        // SDL reads this when video starts, so it has to be set before startVideo().
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        if (!tSdlDisplay::startVideo(error)) {
            unavailable = "no video: " + error;
            return;
        }
        // Loaded for the rest of the process (SDL is not shut down either, which would unload
        // it): unloading it also unloads Mesa's driver, whose process-long memory would then show
        // as leaked, with no names left to tell it from ours.
        SDL_GL_LoadLibrary(nullptr);
        if (!displayOnce->open("test", true, *layerOnce, error)) unavailable = "no OpenGL context: " + error;
    }
    static void TearDownTestSuite() {
        delete displayOnce;
        delete layerOnce;
    }

    // Bound when the test object is built, after SetUpTestSuite() has run, so the pointer is
    // already set.
    tGlDrawLayer& layer = *layerOnce;
    std::vector<uint8_t> frame;

    // The layer outlives each test, and so do its colour, blend, transform and font. They are put
    // back here so that a test does not depend on the one before it.
    void SetUp() override {
        if (!unavailable.empty()) {
            if (runningInCi()) FAIL() << unavailable;
            GTEST_SKIP() << unavailable;
        }
        layer.selectTarget(GetParam() == tTarget::CANVAS ? 1280 : 640, GetParam() == tTarget::CANVAS ? 960 : 480);
        layer.setColor(255, 255, 255);
        layer.setAlpha(1.0f);
        layer.setBlend(tBlend::ALPHA);
        layer.setLineWidth(1.0f);
        layer.setTransform(0.0f, 1.0f, 1.0f);
        layer.setFont(nullptr);
        layer.cls();
    }

    // Goes through the real loading path: the samples become a PNG, registered under a name and
    // loaded by that name. rgb must hold width x height x 3 bytes.
    tImageRef image(const std::string& name, int width, int height, const std::vector<uint8_t>& rgb, int flags) {
        registerIncbin(name, encodePng(width, height, rgb, false));
        return layer.loadImage("incbin::" + name, flags);
    }
    tImageRef solid(const std::string& name, int width, int height, uint8_t r, uint8_t g, uint8_t b, int flags = 0) {
        std::vector<uint8_t> rgb;
        for (int i = 0; i < width * height; ++i) rgb.insert(rgb.end(), {r, g, b});
        return image(name, width, height, rgb, flags);
    }
    // Leaves alpha blending, full alpha and the given colour set, so callers choose their own
    // state again afterwards.
    void fill(int r, int g, int b) {
        layer.setBlend(tBlend::ALPHA);
        layer.setAlpha(1.0f);
        layer.setColor(r, g, b);
        layer.drawRect(0, 0, 640, 480);
    }
    void read() { frame = layer.readFrame(); }
    // Four bytes per pixel, rows of 640 from the top: at(5, 2) starts at byte (2 x 640 + 5) x 4 =
    // 5140. The fourth byte is ignored. It needs an earlier read(), with x below 640 and y below
    // 480.
    tRgb at(int x, int y) const {
        const uint8_t* p = &frame[(size_t(y) * 640 + x) * 4];
        return {p[0], p[1], p[2]};
    }
    // Relies on cls() leaving black, so it only tells drawn from undrawn where no background was
    // filled in.
    bool lit(int x, int y) const { return at(x, y) != tRgb{0, 0, 0}; }
};

// One level of tolerance per channel, since a blend such as 0.25 of 255 falls between two 8-bit
// values and may round either way.
void expectNear(const tRgb& actual, const tRgb& expected) {
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(actual[c], expected[c], 1) << "channel " << c;
}

TEST_P(GlDrawLayerTest, ColourAndAlphaAreClampedAndTintImagesAndShapes) {
    // Held to 0..255, this becomes 255, 128, 0. The alphas below are held to 0..1: -1 draws
    // nothing and 7 is fully opaque.
    layer.setColor(300, 128, -5);
    layer.drawRect(0, 0, 10, 10);
    layer.setColor(255, 200, 100);
    // A white image shows the tint itself, as each channel is multiplied by it.
    layer.drawImage(solid("white.png", 4, 4, 255, 255, 255), 20, 0, 0);
    layer.setColor(255, 255, 255);
    layer.setAlpha(-1.0f);
    layer.drawRect(40, 0, 10, 10);
    layer.setAlpha(7.0f);
    layer.setColor(0, 0, 255);
    layer.drawRect(60, 0, 10, 10);
    read();
    EXPECT_EQ(at(5, 5), (tRgb{255, 128, 0}));
    EXPECT_EQ(at(21, 1), (tRgb{255, 200, 100}));
    EXPECT_EQ(at(45, 5), (tRgb{0, 0, 0}));
    EXPECT_EQ(at(65, 5), (tRgb{0, 0, 255}));
}

TEST_P(GlDrawLayerTest, AlphaBlendingMixesAndLightBlendingAdds) {
    fill(100, 0, 0);
    layer.setColor(0, 200, 0);
    layer.setAlpha(0.25f);
    layer.drawRect(0, 0, 10, 10);
    layer.setBlend(tBlend::LIGHT);
    layer.setColor(100, 50, 0);
    layer.setAlpha(0.5f);
    layer.drawRect(20, 0, 10, 10);
    layer.setColor(255, 255, 255);
    layer.setAlpha(1.0f);
    // Over the red of 100, the grey gives 100 + 200 = 300, held at 255, and 0 + 200 in the other
    // channels.
    layer.drawImage(solid("grey.png", 4, 4, 200, 200, 200), 40, 0, 0);
    read();
    expectNear(at(5, 5), {75, 50, 0});     // 100 x 0.75, 200 x 0.25
    expectNear(at(25, 5), {150, 25, 0});   // 100 + 100 x 0.5, 0 + 50 x 0.5
    expectNear(at(41, 1), {255, 200, 200});  // saturates
}

TEST_P(GlDrawLayerTest, RotationTurnsClockwiseAndScaleStretchesAboutTheHandle) {
    const tImageRef bar = solid("bar.png", 20, 2, 255, 255, 255);
    // The handle is the left end, halfway down the 2 pixel height, so the unturned bar covers x
    // 100 to 119 and y 99 to 100.
    layer.setHandle(bar, 0, 1);
    layer.drawImage(bar, 100, 100, 0);
    layer.setRotation(90.0f);
    layer.drawImage(bar, 300, 100, 0);
    // Replaces the rotation as well as the scale; the bar now runs from x 100 to 139, which is why
    // 135 is lit and 141 is not.
    layer.setTransform(0.0f, 2.0f, 1.0f);
    layer.drawImage(bar, 100, 300, 0);
    layer.setTransform(0.0f, 1.0f, 1.0f);
    read();
    EXPECT_TRUE(lit(110, 100));
    EXPECT_FALSE(lit(100, 110));
    // At 90 degrees the bar hangs down from its handle, not up and not left.
    EXPECT_TRUE(lit(300, 110) || lit(299, 110));
    EXPECT_FALSE(lit(300, 90));
    EXPECT_FALSE(lit(290, 100));
    EXPECT_FALSE(lit(310, 100));
    // Twice as long, still starting at the handle.
    EXPECT_TRUE(lit(135, 300));
    EXPECT_FALSE(lit(141, 300));
    EXPECT_FALSE(lit(99, 300));
}

TEST_P(GlDrawLayerTest, LinesDrawTheirLastPixelWhenAsked) {
    layer.setColor(255, 255, 255);
    layer.drawLine(10, 10, 20, 10, true);
    // Without the last pixel the line stops at x 19.
    layer.drawLine(10, 30, 20, 30, false);
    layer.drawLine(30, 10, 30, 20, true);
    layer.drawLine(40, 10, 50, 20, true);
    layer.setLineWidth(3);
    // A width of 3 spreads evenly around y 40, covering rows 39 to 41.
    layer.drawLine(60, 40, 70, 40, true);
    read();
    for (int x = 10; x <= 20; ++x) EXPECT_TRUE(lit(x, 10)) << x;
    EXPECT_FALSE(lit(9, 10));
    EXPECT_FALSE(lit(21, 10));
    EXPECT_FALSE(lit(15, 9));
    EXPECT_FALSE(lit(15, 11));
    EXPECT_TRUE(lit(19, 30));
    EXPECT_FALSE(lit(20, 30));
    EXPECT_TRUE(lit(30, 20));
    EXPECT_FALSE(lit(30, 21));
    EXPECT_TRUE(lit(40, 10));
    EXPECT_TRUE(lit(45, 15));
    EXPECT_TRUE(lit(50, 20));
    for (int y : {39, 40, 41}) EXPECT_TRUE(lit(65, y)) << y;
    EXPECT_FALSE(lit(65, 38));
    EXPECT_FALSE(lit(65, 42));
}

TEST_P(GlDrawLayerTest, RectanglesFillFromTheirTopLeftCorner) {
    layer.setColor(255, 255, 255);
    // Covers x 5 to 7 and y 5 to 6: the far edges, 8 and 7, are outside.
    layer.drawRect(5, 5, 3, 2);
    read();
    for (int y = 5; y < 7; ++y)
        for (int x = 5; x < 8; ++x) EXPECT_TRUE(lit(x, y)) << x << "," << y;
    EXPECT_FALSE(lit(8, 5));
    EXPECT_FALSE(lit(5, 7));
    EXPECT_FALSE(lit(4, 4));
}

TEST_P(GlDrawLayerTest, MaskedBlackShowsWhatIsBehind) {
    fill(200, 0, 0);
    // Nine green pixels except the centre, i == 4, which is black. Drawn with masking, the centre
    // shows the red behind it; without, it stays black.
    std::vector<uint8_t> ring;
    for (int i = 0; i < 9; ++i) {
        ring.push_back(0);
        ring.push_back(i == 4 ? 0 : 255);
        ring.push_back(0);
    }
    layer.setColor(255, 255, 255);
    layer.drawImage(image("masked.png", 3, 3, ring, IMAGE_DEFAULT), 20, 20, 0);
    layer.drawImage(image("unmasked.png", 3, 3, ring, IMAGE_FILTERED), 40, 20, 0);
    read();
    EXPECT_EQ(at(21, 21), (tRgb{200, 0, 0}));
    EXPECT_EQ(at(20, 20), (tRgb{0, 255, 0}));
    EXPECT_EQ(at(41, 21), (tRgb{0, 0, 0}));
}

TEST_P(GlDrawLayerTest, TilesCoverTheScreenOnTheGridOfTheCopyAtTheHandleIgnoringTransform) {
    std::vector<uint8_t> rgb;
    // Only the top left pixel of the 8x8 tile is red, so red marks where each copy starts.
    for (int i = 0; i < 64; ++i) rgb.insert(rgb.end(), {uint8_t(i == 0 ? 255 : 0), uint8_t(i == 0 ? 0 : 60), 0});
    const tImageRef tile = image("tile.png", 8, 8, rgb, 0);
    layer.setColor(255, 255, 255);
    layer.setTransform(45.0f, 2.0f, 3.0f);
    // Copies start wherever x is 3 and y is 5 more than a multiple of 8: 635 = 3 + 79 x 8 and 477
    // = 5 + 59 x 8. The pixel at 0, 0 belongs to a copy that starts off the screen.
    layer.tileImage(tile, 3, 5, 0);
    read();
    for (auto [x, y] : {std::pair{3, 5}, {11, 13}, {635, 477}, {3, 477}, {635, 5}})
        EXPECT_EQ(at(x, y), (tRgb{255, 0, 0})) << x << "," << y;
    for (auto [x, y] : {std::pair{0, 0}, {2, 4}, {639, 479}, {4, 5}}) EXPECT_EQ(at(x, y), (tRgb{0, 60, 0})) << x << "," << y;
}

TEST_P(GlDrawLayerTest, TextPlacesGlyphsAtPenPlusOffsetAndSkipsMissingCharacters) {
    registerIncbin("fixture.bdf", bdfFixture(12));
    layer.setFont(layer.loadFont("incbin::fixture.bdf", 20, true));
    ASSERT_NE(layer.getFont(), nullptr);
    layer.setColor(0, 255, 0);
    // The missing character takes no room: the second A has its pen at 108 and its box at 109. Had
    // the gap advanced by 8, the box would begin at 117, which must stay dark.
    layer.drawText(u"A?A", 100, 50);
    read();
    // "A" is a box 1 right of the pen and 3 below the line top; the second follows 8 further on.
    EXPECT_EQ(at(101, 53), (tRgb{0, 255, 0}));
    EXPECT_EQ(at(106, 59), (tRgb{0, 255, 0}));
    EXPECT_FALSE(lit(102, 54));
    EXPECT_FALSE(lit(100, 53));
    EXPECT_TRUE(lit(109, 53));
    EXPECT_FALSE(lit(117, 53));
    EXPECT_EQ(layer.textWidth(u"A?A"), 16);
}

TEST_P(GlDrawLayerTest, AGlyphFirstDrawnAfterItsPageWasUploadedShowsToo) {
    registerIncbin("fixture.bdf", bdfFixture(12));
    layer.setFont(layer.loadFont("incbin::fixture.bdf", 20, true));
    layer.setColor(0, 255, 0);
    layer.drawText(u"A", 100, 50);
    // This read renders the frame and so uploads the page holding A. Without it both glyphs would
    // go up together and the late addition would not be tested. There is no cls() afterwards, so
    // the first letter is expected in the second read too.
    read();
    ASSERT_EQ(at(101, 53), (tRgb{0, 255, 0}));
    layer.drawText(u"中", 200, 50);  // its page is a texture by now
    read();
    EXPECT_EQ(at(101, 53), (tRgb{0, 255, 0}));
    EXPECT_EQ(at(205, 50), (tRgb{0, 255, 0}));  // the glyph's one-pixel column, from its top row
    EXPECT_EQ(at(205, 61), (tRgb{0, 255, 0}));
    EXPECT_FALSE(lit(204, 55));
}

// Static layers kept as a picture: for each arrangement, the frame drawn from the picture equals
// the frame drawn call by call, and the layers that may move under the rest are the ones kept.
TEST_P(GlDrawLayerTest, StaticLayersKeptAsAPictureLookTheSameAsDrawnCallByCall) {
    // Black pixels are masked out here, so the tiled grid has holes through which the layers below
    // must show.
    const tImageRef masked = image("stripes.png", 4, 4,
                                   {0, 0, 0, 90, 90, 90, 0, 0, 0, 90, 90, 90, 40, 0, 0, 40, 0, 0, 0, 0, 0, 0, 0, 0,
                                    0, 0, 0, 90, 90, 90, 0, 0, 0, 90, 90, 90, 40, 0, 0, 40, 0, 0, 0, 0, 0, 0, 0, 0},
                                   IMAGE_DEFAULT);
    const tImageRef opaque = solid("backdrop.png", 640, 480, 30, 60, 90);
    // A frame is written as a list of steps so that exactly the same one can be drawn with and
    // without the kept picture.
    enum tStep { BACKDROP, LIGHT_GRID, LIGHT_BOX, MIXED_BOX, BEGIN, END };
    // shade colours only the two boxes. Changing it stands for something moving, while the
    // backdrop and the grid stay as they were. Alpha and colour are reset before each step, so a
    // step looks the same wherever it is in the list.
    auto run = [&](const std::vector<tStep>& steps, int shade) {
        layer.cls();
        for (tStep step : steps) {
            layer.setAlpha(1.0f);
            layer.setColor(255, 255, 255);
            switch (step) {
                case BACKDROP:
                    layer.setBlend(tBlend::ALPHA);
                    layer.drawImage(opaque, 0, 0, 0);
                    break;
                case LIGHT_GRID:
                    layer.setBlend(tBlend::LIGHT);
                    layer.setAlpha(0.7f);
                    layer.tileImage(masked, 1, 2, 0);
                    break;
                case LIGHT_BOX:
                    layer.setBlend(tBlend::LIGHT);
                    layer.setColor(shade, 120, 200);
                    layer.setAlpha(0.6f);
                    layer.drawRect(100, 100, 300, 200);
                    break;
                case MIXED_BOX:
                    layer.setBlend(tBlend::ALPHA);
                    layer.setColor(200, shade, 10);
                    layer.setAlpha(0.5f);
                    layer.drawRect(150, 50, 200, 300);
                    break;
                case BEGIN: layer.beginStaticLayer(); break;
                case END: layer.endStaticLayer(); break;
            }
        }
        read();
        return frame;
    };
    struct tCase {
        const char* name;
        std::vector<tStep> steps;
        int kept;
    };
    // Adding light gives the same sum in any order, so a light layer can slide under other light.
    // Blending does not: 60 plus light of 40, then mixed half with 10, is 55, but mixed first and
    // lit afterwards it is 75. That is why the blending layer above light is not kept, and a layer
    // without an end is not kept either.
    const tCase cases[] = {
        {"backdrop first", {BEGIN, BACKDROP, END, LIGHT_BOX, MIXED_BOX}, 1},
        {"light layer moves under light", {BEGIN, BACKDROP, END, LIGHT_BOX, BEGIN, LIGHT_GRID, END}, 2},
        {"light layer lifted over a blend", {BEGIN, BACKDROP, END, MIXED_BOX, BEGIN, LIGHT_GRID, END, LIGHT_BOX}, 2},
        {"light layers lifted over two blends", {BEGIN, BACKDROP, END, MIXED_BOX, BEGIN, LIGHT_GRID, END, MIXED_BOX, BEGIN, LIGHT_GRID, END}, 3},
        {"blending layer stays above light", {BEGIN, BACKDROP, END, LIGHT_BOX, BEGIN, MIXED_BOX, END}, 1},
        {"layer left open", {BACKDROP, LIGHT_BOX, BEGIN, LIGHT_GRID}, 0},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.name);
        layer.keepStaticPictures(false);
        // Both references are drawn call by call, before pictures are switched on.
        const std::vector<uint8_t> reference = run(c.steps, 100);
        const std::vector<uint8_t> changed = run(c.steps, 180);
        layer.keepStaticPictures(true);
        // The first run with pictures on makes the picture and the next one reuses it; both must
        // match the reference. With nothing kept there is nothing to reuse, hence the comparison
        // with kept > 0.
        EXPECT_TRUE(run(c.steps, 100) == reference);
        EXPECT_EQ(layer.staticLayersInPicture(), c.kept);
        EXPECT_TRUE(run(c.steps, 100) == reference);
        EXPECT_EQ(layer.pictureReused(), c.kept > 0);
        // What moves changes; the picture under it is reused.
        EXPECT_TRUE(run(c.steps, 180) == changed);
        EXPECT_EQ(layer.pictureReused(), c.kept > 0);
    }
    // A changed static layer is drawn afresh.
    layer.keepStaticPictures(true);
    // Here the box is inside the static layer, so going from 100 to 180 makes the picture out of
    // date. Reusing it would show the old colour.
    run({BEGIN, BACKDROP, LIGHT_BOX, END}, 100);
    const std::vector<uint8_t> second = run({BEGIN, BACKDROP, LIGHT_BOX, END}, 180);
    EXPECT_FALSE(layer.pictureReused());
    layer.keepStaticPictures(false);
    EXPECT_TRUE(run({BEGIN, BACKDROP, LIGHT_BOX, END}, 180) == second);
    // SetUp() does not reset this setting, so the test leaves it switched on for those that
    // follow.
    layer.keepStaticPictures(true);
}

TEST_P(GlDrawLayerTest, AFrameRecordedAgainIsKnownUnchangedUntilSomethingDiffers) {
    auto drawScene = [this](int red) {
        layer.cls();
        layer.setColor(red, 0, 0);
        layer.drawRect(1, 1, 5, 5);
    };
    drawScene(200);
    EXPECT_FALSE(layer.frameUnchanged());  // nothing shown yet
    // A frame counts as shown only after both calls; the comparisons below are against the one
    // recorded at this point.
    layer.renderFrame();
    layer.frameShown();
    drawScene(200);
    EXPECT_TRUE(layer.frameUnchanged());
    // One level of red is enough to count as a change.
    drawScene(201);
    EXPECT_FALSE(layer.frameUnchanged());
    drawScene(200);
    // The drawing matches the shown frame again, so only the call to invalidate() can make it
    // count as changed.
    layer.invalidate();
    EXPECT_FALSE(layer.frameUnchanged());

    // A display of another size shows nothing of the old picture, even before its window event.
    layer.renderFrame();
    layer.frameShown();
    drawScene(200);
    // The same scene was just shown and recorded again, which leaves the new size as the only
    // difference.
    layer.selectTarget(1600, 1200);
    EXPECT_FALSE(layer.frameUnchanged());
}

// The generator gives readable test names, ending in Window or Canvas instead of 0 or 1.
INSTANTIATE_TEST_SUITE_P(Targets, GlDrawLayerTest, ::testing::Values(tTarget::WINDOW, tTarget::CANVAS),
                         [](const auto& info) { return info.param == tTarget::WINDOW ? "Window" : "Canvas"; });

}  // namespace
