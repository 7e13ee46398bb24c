// A small control, a word of the game's catalogue in a box, that opens another screen.
#pragma once
#include "game/tPolledInput.h"
#include "model/Catalogue.h"
#include "platform/api/DrawLayer.h"
#include "ui/Palette.h"
#include "ui/Layout.h"

// The options, the conversation read again: opened from another screen by a click on its word.
struct tTextControl {
    layout::tRect box;
    const char* label = N_("选项");
    bool hovered = false;
    // True when pressed this frame (the press is taken).
    bool update(tPolledInput& input);
    void draw(tDrawLayer& g, const tCatalogue& words, const tPalette& colors) const;
};

// `text` centred in `box`, on the line a box of this height holds it.
void drawCentredIn(tDrawLayer& g, const tText& text, const layout::tRect& box);
