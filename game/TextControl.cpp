// The small text control: hovered brighter, pressed by a click on its box.
#include "game/TextControl.h"

#include "ui/Paint.h"

void drawCentredIn(tDrawLayer& g, const tText& text, const layout::tRect& box) {
    const float width = static_cast<float>(g.textWidth(text));
    g.drawText(text, static_cast<float>(box.x) + (static_cast<float>(box.w) - width) / 2.0f,
               static_cast<float>(box.y) + 4.0f);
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

