// Brief panel: the chapter's targets with continue, retry and exit.
#include "game/tBrief.h"

#include "app/Shared.h"

tBrief::tBrief()
    : buttonReset(std::make_shared<tButton>()),
      buttonContinue(std::make_shared<tButton>()),
      buttonExit(std::make_shared<tButton>()) {
    buttonReset->setImage(shared.images.retry);
    buttonReset->x = 158;
    buttonReset->y = 280;
    buttonContinue->setImage(shared.images.cont);
    buttonContinue->x = 65;
    buttonContinue->y = 280;
    buttonExit->setImage(shared.images.exit);
    buttonExit->x = 250;
    buttonExit->y = 280;
}
