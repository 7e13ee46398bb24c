// The shared instance and the small drawing and music helpers every screen uses.
#include "ui/Shared.h"

// Defines the shared instance and the helpers that draw and play music through it. The drawing
// helpers dereference its layer, so that must be set before they are called.
tShared shared;

const std::array<tText, 21> chapterNumerals = {
    u"零", u"一", u"二", u"三", u"四", u"五", u"六", u"七", u"八", u"九", u"十",
    u"十一", u"十二", u"十三", u"十四", u"十五", u"十六", u"十七", u"十八", u"十九", u"二十"};

void applyColor(const tColor& c) { gfx().setColor(c.r, c.g, c.b); }

void drawFrame(float x, float y, float width, float height) {
    gfx().drawLine(x, y, x + width, y, true);
    gfx().drawLine(x + width, y, x + width, y + height, true);
    gfx().drawLine(x + width, y + height, x, y + height, true);
    gfx().drawLine(x, y + height, x, y, true);
}

void playMusic(const std::string& path) {
    if (path == shared.currentMusicPath) return;
    // Recorded even when there is no player, so asking for the same path again does nothing.
    shared.currentMusicPath = path;
    if (!shared.music) return;
    // A negative channel means nothing has been started yet; otherwise the old track stops before
    // the new one replaces its channel.
    if (shared.currentMusicChannel >= 0) shared.music->stop(shared.currentMusicChannel);
    shared.currentMusicChannel = shared.music->play(path, true);
}

void drawCursor(float x, float y) {
    applyColor(colorWhite);
    gfx().setAlpha(1.0f);
    gfx().setBlend(tBlend::LIGHT);
    gfx().drawImage(shared.images.cursor, x, y, 0);
}
