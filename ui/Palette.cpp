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

struct tPreset {
    std::string_view name;
    const tPalette* colors;
};

constexpr std::array<tPreset, kPaletteCount> kPalettes{{
    {"standard", &kStandard},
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
