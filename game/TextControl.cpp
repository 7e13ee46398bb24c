// The small text control: hovered brighter, pressed by a click on its box.
#include "game/TextControl.h"

#include <algorithm>
#include "ui/Paint.h"

void drawCentredIn(tDrawLayer& g, const tText& text, const layout::tRect& box) {
    const float width = static_cast<float>(g.textWidth(text));
    // Four pixels down in the desktop's boxes (20 and 24 tall), centred in a taller one.
    const float down = 4.0f + static_cast<float>(std::max(0, (box.h - 24) / 2));
    g.drawText(text, static_cast<float>(box.x) + (static_cast<float>(box.w) - width) / 2.0f, static_cast<float>(box.y) + down);
}

bool tTextControl::update(tPolledInput& input) {
    hovered = box.contains(input.x(), input.y());
    return hovered && input.hit(MOUSE_LEFT) > 0;
}

void tTextControl::draw(tDrawLayer& g, const tCatalogue& words, const tPalette& colors) const {
    g.setBlend(tBlend::LIGHT);
    applyColor(g, colors.text);
    g.setAlpha(hovered ? 0.9f : 0.5f);  // dim, yet 4.5:1 on black
    drawCentredIn(g, words.tr(label), box);
}

