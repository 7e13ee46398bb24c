// The title screen: title text, begin and end buttons.
#pragma once
#include "ui/tButton.h"

struct tGame;

struct tTitle {
    tGame* game = nullptr;
    tButtonRef buttonBegin;
    tButtonRef buttonEnd;

    tTitle();
    void update();
    void draw();
};
