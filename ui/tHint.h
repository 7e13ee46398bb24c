// The status line at the bottom left telling what the pointer can do now.
#pragma once
#include "model/Text.h"
#include "platform/api/DrawLayer.h"
#include "ui/Layout.h"
#include "ui/Palette.h"

struct tHint {
    tText Text;
    int x = layout::kHintX, y = layout::kHintY;
    int inner = 5;

    void setText(const tText& text) { Text = text; }
    void draw(tDrawLayer& g, const tPalette& colors) const;
};
