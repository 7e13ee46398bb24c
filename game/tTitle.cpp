// Title screen: begin and end buttons under the title text.
#include "game/tTitle.h"

tTitle::tTitle(const tAssets& assets)
    : buttonBegin(std::make_shared<tButton>()), buttonEnd(std::make_shared<tButton>()),
      titleText_(assets.images.titletext) {
    buttonBegin->setImage(assets.images.begin);
    buttonBegin->x = 318;
    buttonBegin->y = 240;
    buttonEnd->setImage(assets.images.end);
    buttonEnd->x = 318;
    buttonEnd->y = 280;
}

tTitle::tPressed tTitle::update(const tPolledInput& input) {
    const int px = input.x(), py = input.y();
    buttonBegin->mouseover = buttonBegin->isIn(px, py);
    buttonEnd->mouseover = offersEnd && buttonEnd->isIn(px, py);
    // Held, not clicked: a button still down from the previous screen acts at once.
    if (!input.held(MOUSE_LEFT)) return tPressed::NONE;
    if (buttonBegin->mouseover) return tPressed::BEGIN;
    if (buttonEnd->mouseover) return tPressed::END;
    return tPressed::NONE;
}

void tTitle::draw(tDrawLayer& g) const {
    buttonBegin->draw(g);
    if (offersEnd) buttonEnd->draw(g);
    applyColor(g, colorWhite);
    g.setAlpha(1.0f);
    g.beginStaticLayer();
    g.drawImage(titleText_, 200.0f, 150.0f, 0);
    g.endStaticLayer();
}
