// Population panel: totals and both peoples for the hovered city or the whole area.
#include "ui/tCityInfo.h"

#include <algorithm>
#include "ui/Paint.h"
#include "model/tWinCond.h"

// The three rows under the title: total, our people, the other people.
static void drawRows(tDrawLayer& g, const tCatalogue& words, const tPalette& colors, int x, int y, const tPopulation* population) {
    const float a = population ? population->a : 0.0f;
    const float b = population ? population->b : 0.0f;
    const tText total = words.tr("总计："), ours = words.tr("夏族："), theirs = words.tr("外族：");
    // The numbers 50 pixels in, or further when a language's labels need it.
    const int widest = std::max({g.textWidth(total), g.textWidth(ours), g.textWidth(theirs)});
    const float labelX = static_cast<float>(x + 10), numberX = static_cast<float>(x + 10 + std::max(50, widest + 6));
    const float rowY = static_cast<float>(y + 25);
    applyColor(g, colors.text);
    g.drawText(total, labelX, rowY);
    g.drawText(formatNumber(a + b), numberX, rowY);
    applyColor(g, colors.summer);
    g.drawText(ours, labelX, rowY + 15.0f);
    g.drawText(formatNumber(a), numberX, rowY + 15.0f);
    applyColor(g, colors.outfolk);
    g.drawText(theirs, labelX, rowY + 30.0f);
    g.drawText(formatNumber(b), numberX, rowY + 30.0f);
    // The legend: each people's mark in its colour, as the map draws it around a city.
    g.setLineWidth(2.0f);
    applyColor(g, colors.summer);
    drawPeopleMark(g, 1, labelX - 9.0f, rowY + 22.0f, 4.0f);
    applyColor(g, colors.outfolk);
    drawPeopleMark(g, 2, labelX - 9.0f, rowY + 37.0f, 4.0f);
    g.setLineWidth(1.0f);
}

void tCityInfo::drawCity(tDrawLayer& g, const tCatalogue& words, const tPalette& colors, const tCity& city, const tPopulation* population, bool inFamine) const {
    g.setAlpha(1.0f);
    if (inFamine) {
        applyColor(g, colors.famine);
        g.drawText(fill(words.tr("%s (饥荒中)"), {city.name}), static_cast<float>(x), static_cast<float>(y));
    } else {
        applyColor(g, colors.text);
        g.drawText(city.name, static_cast<float>(x), static_cast<float>(y));
    }
    drawRows(g, words, colors, x, y, population);
}

void tCityInfo::drawAll(tDrawLayer& g, const tCatalogue& words, const tPalette& colors, const tPopulation* totals) const {
    g.setAlpha(1.0f);
    applyColor(g, colors.text);
    g.drawText(words.tr("全区域"), static_cast<float>(x), static_cast<float>(y));
    drawRows(g, words, colors, x, y, totals);
}
