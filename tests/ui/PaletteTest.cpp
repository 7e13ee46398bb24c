// Every preset of the palette holds its legibility floors in normal vision and for deuteranopes
// and protanopes, and the measures themselves give the published figures.
#include <gtest/gtest.h>
#include <algorithm>
#include <set>
#include <string>
#include "ui/ColourVision.h"
#include "ui/Palette.h"

namespace {

// What lies under the map's marks and text: black panels, and at its brightest the backdrop's
// lightest pixel (gfx/bg1.png, 40 40 34, tinted by the backdrop role) under a grid line (200 at a
// fifth, added). The rendering test measures the real pixels; this bounds the palette alone.
tColor brightestGround(const tPalette& colors) {
    return {40 * colors.backdrop.r / 255 + 40, 40 * colors.backdrop.g / 255 + 40, 34 * colors.backdrop.b / 255 + 40};
}

// A colour added onto the ground at `alpha`, as the game's light blending draws text and marks.
tColor added(const tColor& ground, const tColor& c, double alpha) {
    const auto channel = [&](int g, int v) { return std::min(255, g + static_cast<int>(v * alpha)); };
    return {channel(ground.r, c.r), channel(ground.g, c.g), channel(ground.b, c.b)};
}

double floorOf(tLegibility legibility) {
    switch (legibility) {
    case tLegibility::TEXT: return 4.5;
    case tLegibility::MARK: return 3.0;
    case tLegibility::FAINT: return 1.5;
    default: return 1.0;
    }
}

TEST(ColourVisionTest, MeasuresGiveThePublishedFigures) {
    const tColor black{0, 0, 0}, white{255, 255, 255}, grey{128, 128, 128};
    for (tVision vision : kVisions) {
        SCOPED_TRACE(visionName(vision));
        EXPECT_NEAR(contrastRatio(white, black, vision), 21.0, 1e-4);  // the rows sum to one to six places
        EXPECT_NEAR(contrastRatio(grey, grey, vision), 1.0, 1e-12);
        EXPECT_NEAR(deltaE(white, black, vision), 100.0, 0.01);
        // The simulation keeps neutrals neutral: each matrix row sums to one.
        EXPECT_NEAR(deltaE(grey, grey, vision), 0.0, 1e-9);
        const tLinear seenGrey = seen(toLinear(grey), vision);
        EXPECT_NEAR(seenGrey[0], toLinear(grey)[0], 1e-5);
        EXPECT_NEAR(seenGrey[2], toLinear(grey)[2], 1e-5);
    }
    // WCAG's own example pair: #777 on white is just under 4.5:1.
    EXPECT_NEAR(contrastRatio({119, 119, 119}, white, tVision::NORMAL), 4.48, 0.01);
    // Red and green, far apart in normal vision, nearly merge for a deuteranope and a protanope.
    const tColor red{200, 60, 40}, green{90, 140, 40};
    EXPECT_GT(deltaE(red, green, tVision::NORMAL), 50.0);
    EXPECT_LT(deltaE(red, green, tVision::DEUTAN), 25.0);
    EXPECT_LT(deltaE(red, green, tVision::PROTAN), 35.0);
}

TEST(PaletteTest, RolesAreNamedOnceAndEveryPresetHasAName) {
    std::set<std::string> names;
    for (const tPaletteRole& role : kPaletteRoles) EXPECT_TRUE(names.insert(std::string(role.name)).second) << role.name;
    std::set<std::string> presets;
    for (std::size_t i = 0; i < kPaletteCount; ++i)
        EXPECT_TRUE(presets.insert(std::string(paletteName(static_cast<tPaletteId>(i)))).second);
}

TEST(PaletteTest, EveryPresetReadsInEveryVision) {
    for (std::size_t i = 0; i < kPaletteCount; ++i) {
        const tPalette& colors = paletteOf(static_cast<tPaletteId>(i));
        SCOPED_TRACE(std::string(paletteName(static_cast<tPaletteId>(i))));
        for (tVision vision : kVisions) {
            SCOPED_TRACE(visionName(vision));
            EXPECT_GE(deltaE(colors.summer, colors.outfolk, vision), 20.0);
            // The hint's ghosts are told from either people's routes.
            EXPECT_GE(deltaE(colors.hintGhost, colors.summer, vision), 20.0);
            EXPECT_GE(deltaE(colors.hintGhost, colors.outfolk, vision), 20.0);
            for (const tPaletteRole& role : kPaletteRoles) {
                if (role.legibility == tLegibility::DECOR) continue;
                SCOPED_TRACE(std::string(role.name));
                const tColor c = colors.*role.member;
                for (const tColor& ground : {colors.plate, brightestGround(colors)}) {
                    // Faint marks are drawn at under half strength; the rest at full.
                    const double alpha = role.legibility == tLegibility::FAINT ? 0.45 : 1.0;
                    EXPECT_GE(contrastRatio(added(ground, c, alpha), ground, vision), floorOf(role.legibility));
                }
            }
        }
    }
}

}  // namespace
