// The status line at the bottom left telling what the pointer can do now.
#pragma once
#include <vector>
#include "model/Text.h"
#include "platform/api/DrawLayer.h"
#include "ui/Layout.h"
#include "ui/Palette.h"

struct tHint {
    tText Text;
    int x = layout::kHintX, y = layout::kHintY;
    int inner = 5;
    int width = layout::kHintWidth;
    // Where two lines start: they rise to fill the foot of the desktop's screen.
    int twoLinesY = layout::kHintTwoLinesY;

    void setText(const tText& text) { Text = text; }
    // The text as shown: one line, or two wrapped within `width` (a third cut short with "…").
    std::vector<tText> lines(const tDrawLayer& g) const;
    void draw(tDrawLayer& g, const tPalette& colors) const;
};
