// The chapter's cities by number, and the ending: what the game does with them between frames.
#include "game/tGame.h"

int tGame::cityNumber(const tCityRef& city) const {
    if (!level || !city) return 0;
    for (std::size_t i = 0; i < level->cities.size(); ++i)
        if (level->cities[i] == city) return static_cast<int>(i) + 1;
    return 0;
}

void tGame::startEpilogue() {
    if (!settings.epilogueSeen) {
        settings.epilogueSeen = true;
        saveSettings();
    }
    levelSelector.buttonEpilogue->setVisible(1);
    input.flushMouse();
    input.flushKeys();
    music.play("music/0.ogg");
    epilogue.start(assets.font.get());
    changeState(EPILOGUE);
}

void tGame::updateEpilogue() {
    // Escape leaves at once; a press hurries the closing lines on to the credits.
    if (input.keyHit(KEY_ESCAPE)) epilogue.skip();
    else epilogue.update(input.hit(MOUSE_LEFT) + input.keyHit(KEY_SPACE) + input.keyHit(KEY_ENTER) > 0);
    if (epilogue.finished()) return exitLevel();
}
