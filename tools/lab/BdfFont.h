// The game's bitmap font read from its BDF text, for tools that measure text without a display.
#pragma once
#include <optional>
#include <string>
#include "platform/api/DrawLayer.h"

// Glyph advances and offsets and the line height, as the game reads them at its text size; glyph
// images are left empty. Nothing when the text is not a BDF font the game would take.
std::optional<tFont> parseBdf(const std::string& text);
// The font at a stream location (a file, or a "zip::" member); nothing when unreadable.
std::optional<tFont> loadBdf(const std::string& location);
