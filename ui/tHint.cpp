// Hint line: the hint's colour in a faint frame at the bottom left.
#include "ui/tHint.h"

#include <algorithm>
#include "ui/LineBreak.h"
#include "ui/Paint.h"

std::vector<tText> tHint::lines(const tDrawLayer& g) const {
    const tFontRef font = g.getFont();
    if (!font || g.textWidth(Text) + 3 * inner <= width) return {Text};
    // The breaker lets a line pass its width by the character it met there: room for a full-width one.
    const std::vector<std::size_t> starts =
        wrapLineStarts(Text, *font, static_cast<float>(width - 3 * inner - g.textWidth(u"国")));
    std::vector<tText> out;
    for (std::size_t k = 0; k < starts.size() && k < 2; ++k) {
        const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : Text.size();
        tText line = Text.substr(starts[k], end - starts[k]);
        while (!line.empty() && line.back() == u' ') line.pop_back();
        out.push_back(line);
    }
    // More than two lines: the second ends where it must, marked.
    if (starts.size() > 2) {
        tText& last = out.back();
        while (!last.empty() && g.textWidth(last + u"…") + 3 * inner > width) last.pop_back();
        last += u"…";
    }
    return out;
}

void tHint::draw(tDrawLayer& g, const tPalette& colors) const {
    if (Text.empty()) return;
    const std::vector<tText> shown = lines(g);
    const int lineHeight = g.getFont() ? g.getFont()->lineHeight : 0;
    // Two lines rise to fill the foot of the screen; one keeps its place.
    const int top = shown.size() > 1 ? twoLinesY : y;
    applyColor(g, colors.hint);
    g.setAlpha(0.8f);
    g.setBlend(tBlend::LIGHT);
    int widest = 0;
    for (std::size_t k = 0; k < shown.size(); ++k) {
        g.drawText(shown[k], static_cast<float>(x + inner), static_cast<float>(top + inner + int(k) * lineHeight));
        widest = std::max(widest, g.textWidth(shown[k]));
    }
    g.setLineWidth(1.0f);
    g.setAlpha(0.2f);
    drawFrame(g, static_cast<float>(x), static_cast<float>(top), static_cast<float>(widest + 3 * inner),
              static_cast<float>(int(shown.size()) * lineHeight + 2 * inner - (shown.size() > 1 ? 1 : 0)));
    g.setAlpha(1.0f);
}
