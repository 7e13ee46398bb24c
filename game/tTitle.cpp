// Title screen: begin and end buttons under the title text.
#include "game/tTitle.h"

#include "ui/Layout.h"

tTitle::tTitle(const tAssets& assets)
    : buttonBegin(std::make_shared<tButton>()), buttonEnd(std::make_shared<tButton>()),
      titleText_(assets.images.titletext) {
    buttonBegin->setImage(assets.images.begin);
    buttonBegin->x = layout::kBeginButton.x;
    buttonBegin->y = layout::kBeginButton.y;
    buttonEnd->setImage(assets.images.end);
    buttonEnd->x = layout::kEndButton.x;
    buttonEnd->y = layout::kEndButton.y;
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
    g.drawImage(titleText_, float(layout::kTitleText.x), float(layout::kTitleText.y), 0);
    g.endStaticLayer();
}
