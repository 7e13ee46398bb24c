// The recorder's line for a colour of the standard palette, so a test names the role it expects
// ("color" + kColors.summer) rather than figures that change with the palette.
#pragma once
#include <string>
#include "ui/Palette.h"

inline const tPalette& kColors = paletteOf(tPaletteId::STANDARD);

inline std::string colorLine(const tColor& c) {
    return "color " + std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b);
}
