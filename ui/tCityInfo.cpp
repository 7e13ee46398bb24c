// Population panel: totals and both peoples for the hovered city or the whole area.
#include "ui/tCityInfo.h"

#include "ui/Shared.h"
#include "model/tWinCond.h"

// The three rows under the title: total, our people, the other people.
static void drawRows(int x, int y, const tPopulation* population) {
    const float a = population ? population->a : 0.0f;
    const float b = population ? population->b : 0.0f;
    const float labelX = static_cast<float>(x + 10), numberX = static_cast<float>(x + 10 + 50);
    const float rowY = static_cast<float>(y + 25);
    applyColor(colorWhite);
    gfx().drawText(u"总计:", labelX, rowY);
    gfx().drawText(formatNumber(a + b), numberX, rowY);
    applyColor(colorYellow);
    gfx().drawText(u"夏族:", labelX, rowY + 15.0f);
    gfx().drawText(formatNumber(a), numberX, rowY + 15.0f);
    applyColor(colorRed);
    gfx().drawText(u"外族:", labelX, rowY + 30.0f);
    gfx().drawText(formatNumber(b), numberX, rowY + 30.0f);
    // The legend: each people's square as the map and the route-type buttons colour it, beside the
    // panel's own colour for that people.
    gfx().setLineWidth(2.0f);
    applyColor(colorDarkBlue);
    drawFrame(labelX - 13.0f, rowY + 18.0f, 8.0f, 8.0f);
    applyColor(colorBrown);
    drawFrame(labelX - 13.0f, rowY + 33.0f, 8.0f, 8.0f);
    gfx().setLineWidth(1.0f);
}

void tCityInfo::drawCity(const tCity& city, const tPopulation* population, bool inFamine) {
    gfx().setAlpha(1.0f);
    if (inFamine) {
        applyColor(colorGreen);
        gfx().drawText(city.name + u" (饥荒中)", static_cast<float>(x), static_cast<float>(y));
    } else {
        applyColor(colorWhite);
        gfx().drawText(city.name, static_cast<float>(x), static_cast<float>(y));
    }
    drawRows(x, y, population);
}

void tCityInfo::drawAll(const tPopulation* totals) {
    gfx().setAlpha(1.0f);
    applyColor(colorWhite);
    gfx().drawText(u"全区域", static_cast<float>(x), static_cast<float>(y));
    drawRows(x, y, totals);
}
