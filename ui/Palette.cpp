// The palette presets. The asset tools and the browser page's build read these rows too, so each
// colour is written `.role = {r, g, b},` on a line of its own inside its preset's block.
#include "ui/Palette.h"

namespace {

// Readable on the game's near-black screens in normal vision and for deuteranopes and protanopes:
// the peoples are a sky blue and an orange (apart in lightness as well as hue), the hint's ghosts a
// pink that is neither. ColourVisionTest holds every figure to its floor.
constexpr tPalette kStandard{
    .summer = {86, 180, 233},
    .outfolk = {230, 159, 0},
    .bothPeoples = {255, 255, 255},
    .hintGhost = {236, 112, 150},
    .targetMet = {60, 200, 120},
    .famine = {0, 170, 120},
    .timeCursor = {240, 228, 66},
    .routeOpens = {60, 200, 120},
    .routeCloses = {204, 121, 167},
    .hint = {240, 228, 66},
    .text = {255, 255, 255},
    .accent = {255, 200, 100},
    .speaker = {150, 150, 255},
    .selection = {0, 230, 230},
    .warning = {255, 100, 100},
    .hover = {120, 120, 120},
    .frame = {30, 100, 120},
    .plate = {0, 0, 0},
    .backdrop = {255, 200, 100},
};

// Everything brighter and further apart: lighter peoples, white text at full strength, bright frames.
constexpr tPalette kHighContrast{
    .summer = {110, 205, 255},
    .outfolk = {255, 176, 30},
    .bothPeoples = {255, 255, 255},
    .hintGhost = {236, 112, 150},
    .targetMet = {90, 235, 140},
    .famine = {40, 220, 160},
    .timeCursor = {255, 245, 90},
    .routeOpens = {90, 235, 140},
    .routeCloses = {240, 150, 210},
    .hint = {255, 245, 90},
    .text = {255, 255, 255},
    .accent = {255, 215, 120},
    .speaker = {180, 180, 255},
    .selection = {60, 255, 255},
    .warning = {255, 120, 120},
    .hover = {170, 170, 170},
    .frame = {70, 170, 200},
    .plate = {0, 0, 0},
    .backdrop = {255, 200, 100},
};

// For tritanopia, where blue and yellow meet: the peoples apart on the red-green axis and in
// lightness (a sky blue and a salmon red, never the standard's orange, which a tritanope sees
// pink), the cursor and the hint a pink rather than a yellow.
constexpr tPalette kTritan{
    .summer = {40, 170, 230},
    .outfolk = {255, 140, 110},
    .bothPeoples = {255, 255, 255},
    .hintGhost = {236, 112, 150},
    .targetMet = {60, 200, 120},
    .famine = {0, 170, 120},
    .timeCursor = {255, 160, 190},
    .routeOpens = {60, 200, 120},
    .routeCloses = {230, 120, 150},
    .hint = {255, 180, 200},
    .text = {255, 255, 255},
    .accent = {255, 200, 140},
    .speaker = {170, 170, 255},
    .selection = {0, 230, 230},
    .warning = {255, 110, 110},
    .hover = {120, 120, 120},
    .frame = {30, 100, 120},
    .plate = {0, 0, 0},
    .backdrop = {255, 200, 100},
};

struct tPreset {
    std::string_view name;
    const tPalette* colors;
};

constexpr std::array<tPreset, kPaletteCount> kPalettes{{
    {"standard", &kStandard},
    {"high-contrast", &kHighContrast},
    {"tritan", &kTritan},
}};

}  // namespace

const tPalette& paletteOf(tPaletteId id) {
    const auto index = static_cast<std::size_t>(id);
    return *kPalettes[index < kPaletteCount ? index : 0].colors;
}

std::string_view paletteName(tPaletteId id) {
    const auto index = static_cast<std::size_t>(id);
    return kPalettes[index < kPaletteCount ? index : 0].name;
}
