// The brief panel: chapter number, targets, and continue / retry / exit.
#pragma once
#include "ui/tButton.h"

struct tGame;

struct tBrief {
    tGame* game = nullptr;
    tButtonRef buttonReset;
    tButtonRef buttonContinue;
    tButtonRef buttonExit;
    int x = 50, y = 50;
    int w = 300, h = 260;
    int visible = 1;

    tBrief();
    int update();
    int draw();
    int setVisible(int v, int full);
};
