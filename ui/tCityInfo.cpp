// Population panel: totals and both peoples for the hovered city or the whole area.
#include "ui/tCityInfo.h"

#include <algorithm>
#include "ui/Paint.h"
#include "model/tWinCond.h"

// The three rows under the title: total, our people, the other people.
static void drawRows(tDrawLayer& g, const tCatalogue& words, int x, int y, const tPopulation* population) {
    const float a = population ? population->a : 0.0f;
    const float b = population ? population->b : 0.0f;
    const tText total = words.tr("总计："), ours = words.tr("夏族："), theirs = words.tr("外族：");
    // The numbers 50 pixels in, or further when a language's labels need it.
    const int widest = std::max({g.textWidth(total), g.textWidth(ours), g.textWidth(theirs)});
    const float labelX = static_cast<float>(x + 10), numberX = static_cast<float>(x + 10 + std::max(50, widest + 6));
    const float rowY = static_cast<float>(y + 25);
    applyColor(g, colorWhite);
    g.drawText(total, labelX, rowY);
    g.drawText(formatNumber(a + b), numberX, rowY);
    applyColor(g, colorYellow);
    g.drawText(ours, labelX, rowY + 15.0f);
    g.drawText(formatNumber(a), numberX, rowY + 15.0f);
    applyColor(g, colorRed);
    g.drawText(theirs, labelX, rowY + 30.0f);
    g.drawText(formatNumber(b), numberX, rowY + 30.0f);
    // The legend: each people's square as the map and the route-type buttons colour it, beside the
    // panel's own colour for that people.
    g.setLineWidth(2.0f);
    applyColor(g, colorDarkBlue);
    drawFrame(g, labelX - 13.0f, rowY + 18.0f, 8.0f, 8.0f);
    applyColor(g, colorBrown);
    drawFrame(g, labelX - 13.0f, rowY + 33.0f, 8.0f, 8.0f);
    g.setLineWidth(1.0f);
}

void tCityInfo::drawCity(tDrawLayer& g, const tCatalogue& words, const tCity& city, const tPopulation* population, bool inFamine) const {
    g.setAlpha(1.0f);
    if (inFamine) {
        applyColor(g, colorGreen);
        g.drawText(fill(words.tr("%s (饥荒中)"), {city.name}), static_cast<float>(x), static_cast<float>(y));
    } else {
        applyColor(g, colorWhite);
        g.drawText(city.name, static_cast<float>(x), static_cast<float>(y));
    }
    drawRows(g, words, x, y, population);
}

void tCityInfo::drawAll(tDrawLayer& g, const tCatalogue& words, const tPopulation* totals) const {
    g.setAlpha(1.0f);
    applyColor(g, colorWhite);
    g.drawText(words.tr("全区域"), static_cast<float>(x), static_cast<float>(y));
    drawRows(g, words, x, y, totals);
}
