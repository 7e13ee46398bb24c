// Fitting the drawing space to displays of every shape, and the pointer mapping through the fit.
#include <gtest/gtest.h>
#include "platform/api/Letterbox.h"

namespace {

TEST(LetterboxTest, FitsFourThreeWithWholeFactorsWhenTheyFillMostOfTheDisplay) {
    struct tCase {
        int width, height;
        tLetterbox box;
    };
    // The smaller of width / 640 and height / 480 sets the fit, and the space left over is split
    // evenly into two bars. 1366x768 fits at 1.6, so the picture is 1024x768 with (1366 - 1024) /
    // 2 = 171 to its left. The rows also fence in the threshold for rounding down to a whole
    // factor: keeping 89% of the fit is enough, keeping 80% is not.
    const tCase cases[] = {
        {640, 480, {0, 0, 640, 480, true}},
        {1280, 960, {0, 0, 1280, 960, true}},
        {1280, 1024, {0, 32, 1280, 960, true}},     // bars above and below
        {1920, 1080, {320, 60, 1280, 960, true}},   // x2 keeps 89% of the x2.25 fit
        {2560, 1440, {320, 0, 1920, 1440, true}},
        {3840, 2160, {640, 120, 2560, 1920, true}},
        {800, 600, {0, 0, 800, 600, false}},        // x1 would keep only 80%
        {1366, 768, {171, 0, 1024, 768, false}},
        {320, 240, {0, 0, 320, 240, false}},        // smaller than the drawing space
        {1000, 480, {180, 0, 640, 480, true}},
    };
    for (const tCase& c : cases) {
        const tLetterbox box = fitDrawingSpace(c.width, c.height);
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(box.x, c.box.x);
        EXPECT_EQ(box.y, c.box.y);
        EXPECT_EQ(box.width, c.box.width);
        EXPECT_EQ(box.height, c.box.height);
        EXPECT_EQ(box.wholeFactor, c.box.wholeFactor);
    }
}

TEST(LetterboxTest, PointerOnAFillingDisplayIsExactlyTheDisplayRatio) {
    const tDisplayGeometry display;  // 640x480
    for (float p : {0.0f, 1.0f, 319.0f, 320.0f, 333.0f, 479.0f, 639.0f}) {
        float x = -1, y = -1;
        mapPointer(display, p, std::min(p, 479.0f), x, y);
        // Compared exactly, not with EXPECT_FLOAT_EQ, so even a last-bit difference from dividing
        // first and multiplying after would fail.
        EXPECT_EQ(x, p / 640.0f * 640.0f);
        EXPECT_EQ(y, std::min(p, 479.0f) / 480.0f * 480.0f);
    }
    float x = 0, y = 0;
    mapPointer(display, 320, 240, x, y);
    EXPECT_EQ(x, 320.0f);
    EXPECT_EQ(y, 240.0f);
}

constexpr tScaling kAuto = tScaling::AUTO;

TEST(LetterboxTest, PointerMapsThroughBarsScalingAndHighDensityScreens) {
    struct tCase {
        const char* what;
        tDisplayGeometry display;
        float windowX, windowY, x, y;
    };
    const tCase cases[] = {
        {"whole factor with bars", {1920, 1080, 1920, 1080, kAuto, {}}, 320 + 640, 60 + 480, 320, 240},
        {"top-left of the picture", {1920, 1080, 1920, 1080, kAuto, {}}, 320, 60, 0, 0},
        {"in the left bar, held at the edge", {1920, 1080, 1920, 1080, kAuto, {}}, 100, 540, 0, 240},
        {"beyond the right edge", {1920, 1080, 1920, 1080, kAuto, {}}, 1919, 540, 639.99994f, 240},
        {"fractional fit", {800, 600, 800, 600, kAuto, {}}, 400, 300, 320, 240},
        {"drawable twice the window", {640, 480, 1280, 960, kAuto, {}}, 320, 240, 320, 240},
        {"drawable twice a barred window", {960, 540, 1920, 1080, kAuto, {}}, 480, 270, 320, 240},
        // A phone held sideways at three device pixels a CSS pixel, in the small space.
        {"small space, its middle", {844, 390, 2532, 1170, kAuto, kSmallSpace}, 422, 195, 403, 187},
        {"small space, its corner", {844, 390, 2532, 1170, kAuto, kSmallSpace}, 0, 0, 0, 0},
        // A view whose corner is not the origin: the title's block centred in it.
        {"a view moved off the origin", {844, 390, 844, 390, kAuto, {-83, 89, 806, 372}}, 422, 195, 320, 275},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.what);
        float x = -1, y = -1;
        mapPointer(c.display, c.windowX, c.windowY, x, y);
        EXPECT_FLOAT_EQ(x, c.x);
        EXPECT_FLOAT_EQ(y, c.y);
    }
}

TEST(LetterboxTest, ScreenShapeFollowsTheSizeInCssPixels) {
    struct tCase {
        int width, height;
        tScreenShape shape;
    };
    const tCase cases[] = {
        {640, 480, tScreenShape::DESKTOP},   // the desktop's space fits at one pixel a point
        {1920, 1080, tScreenShape::DESKTOP},
        {800, 1280, tScreenShape::DESKTOP},  // a tablet upright: large enough as it is
        {844, 390, tScreenShape::SMALL},     // phones held sideways
        {740, 360, tScreenShape::SMALL},
        {639, 479, tScreenShape::DESKTOP},   // a window barely small: the wide space would be smaller
        {390, 844, tScreenShape::UPRIGHT},
        {500, 700, tScreenShape::UPRIGHT},
        {0, 0, tScreenShape::DESKTOP},       // no window yet
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(screenShapeFor(c.width, c.height), c.shape);
    }
}

}  // namespace
