// Title screen: begin and end buttons under the title text.
#include "game/tTitle.h"

#include "ui/Shared.h"
#include "game/tGame.h"

tTitle::tTitle() : buttonBegin(std::make_shared<tButton>()), buttonEnd(std::make_shared<tButton>()) {
    buttonBegin->setImage(shared.images.begin);
    buttonBegin->x = 318;
    buttonBegin->y = 240;
    buttonEnd->setImage(shared.images.end);
    buttonEnd->x = 318;
    buttonEnd->y = 280;
}

void tTitle::update() {
    const int px = game->input.x(), py = game->input.y();
    buttonBegin->mouseover = buttonBegin->isIn(px, py);
    buttonEnd->mouseover = buttonEnd->isIn(px, py);
    // Held, not clicked: a button still down from the previous screen acts at once.
    if (!game->input.held(MOUSE_LEFT)) return;
    if (buttonBegin->mouseover) game->changeState(tGame::SELECTLEVEL);
    else if (buttonEnd->mouseover) game->changeState(tGame::TERMINATE);
}

void tTitle::draw() {
    buttonBegin->draw();
    buttonEnd->draw();
    applyColor(colorWhite);
    gfx().setAlpha(1.0f);
    gfx().beginStaticLayer();
    gfx().drawImage(shared.images.titletext, 200.0f, 150.0f, 0);
    gfx().endStaticLayer();
}
