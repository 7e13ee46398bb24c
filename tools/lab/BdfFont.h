// The game's bitmap font read straight from its BDF text, for tools that measure text without a display.
#pragma once
#include <optional>
#include <string>
#include "platform/api/DrawLayer.h"

// Where the game reads its font from.
inline const char* const kGameFontLocation = "zip::gfx/song10.zip//song10.bdf";

// Glyph advances and offsets, and the line height (ascent + descent, as the font loader reports a
// bitmap font's size); glyph images are left empty. Nothing when the text is not a BDF font.
std::optional<tFont> parseBdf(const std::string& text);
// The font at a stream location (a file, or a "zip::" member); nothing when unreadable.
std::optional<tFont> loadBdf(const std::string& location);
