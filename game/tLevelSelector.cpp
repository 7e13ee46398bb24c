// Chapter selection bar and saved progress.
#include "game/tLevelSelector.h"

#include "app/Shared.h"

tLevelSelector::tLevelSelector()
    : buttonContinue(std::make_shared<tButton>()), buttonExit(std::make_shared<tButton>()) {
    buttonContinue->setImage(shared.images.cont);
    buttonContinue->x = 70;
    buttonContinue->y = 200;
    buttonExit->setImage(shared.images.exit);
    buttonExit->x = 70;
    buttonExit->y = 240;
}
