// Hint line: yellow text in a faint frame at the bottom left.
#include "ui/tHint.h"

#include "ui/Shared.h"

void tHint::draw() {
    if (Text.empty()) return;
    gfx().setColor(255, 255, 0);
    gfx().setAlpha(0.8f);
    gfx().setBlend(tBlend::LIGHT);
    gfx().setFont(shared.font);
    gfx().drawText(Text, static_cast<float>(x + inner), static_cast<float>(y + inner));
    gfx().setLineWidth(1.0f);
    gfx().setAlpha(0.2f);
    int lineHeight = shared.font ? shared.font->lineHeight : 0;
    drawFrame(static_cast<float>(x), static_cast<float>(y), static_cast<float>(gfx().textWidth(Text) + 3 * inner),
              static_cast<float>(lineHeight + 2 * inner));
    gfx().setAlpha(1.0f);
}
