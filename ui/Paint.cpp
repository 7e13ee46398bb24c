// The chapter numerals and the small drawing helpers every screen uses.
#include "ui/Paint.h"

// Holds the chapter numerals, indexed by the number itself (entry 12 is 十二), and helpers that
// paint on the layer they are given. applyColor and drawCursor leave their settings on that layer;
// drawFrame uses the colour and line width already set.
const std::array<tText, 21> chapterNumerals = {
    u"零", u"一", u"二", u"三", u"四", u"五", u"六", u"七", u"八", u"九", u"十",
    u"十一", u"十二", u"十三", u"十四", u"十五", u"十六", u"十七", u"十八", u"十九", u"二十"};

void applyColor(tDrawLayer& g, const tColor& c) { g.setColor(c.r, c.g, c.b); }

void drawFrame(tDrawLayer& g, float x, float y, float width, float height) {
    g.drawLine(x, y, x + width, y, true);
    g.drawLine(x + width, y, x + width, y + height, true);
    g.drawLine(x + width, y + height, x, y + height, true);
    g.drawLine(x, y + height, x, y, true);
}

void drawCursor(tDrawLayer& g, const tImages& images, float x, float y) {
    applyColor(g, colorWhite);
    g.setAlpha(1.0f);
    g.setBlend(tBlend::LIGHT);
    g.drawImage(images.cursor, x, y, 0);
}
