// Title screen: begin and end buttons under the title text.
#include "game/tTitle.h"

#include "app/Shared.h"

tTitle::tTitle() : buttonBegin(std::make_shared<tButton>()), buttonEnd(std::make_shared<tButton>()) {
    buttonBegin->setImage(shared.images.begin);
    buttonBegin->x = 318;
    buttonBegin->y = 240;
    buttonEnd->setImage(shared.images.end);
    buttonEnd->x = 318;
    buttonEnd->y = 280;
}
