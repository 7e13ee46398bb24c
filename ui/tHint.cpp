// Hint line: the hint's colour in a faint frame at the bottom left.
#include "ui/tHint.h"

#include "ui/Paint.h"

void tHint::draw(tDrawLayer& g, const tPalette& colors) const {
    if (Text.empty()) return;
    applyColor(g, colors.hint);
    g.setAlpha(0.8f);
    g.setBlend(tBlend::LIGHT);
    g.drawText(Text, static_cast<float>(x + inner), static_cast<float>(y + inner));
    g.setLineWidth(1.0f);
    g.setAlpha(0.2f);
    int lineHeight = g.getFont() ? g.getFont()->lineHeight : 0;
    drawFrame(g, static_cast<float>(x), static_cast<float>(y), static_cast<float>(g.textWidth(Text) + 3 * inner),
              static_cast<float>(lineHeight + 2 * inner));
    g.setAlpha(1.0f);
}
