// The chapter selection bar, its two buttons, and the saved progress in "game.cfg".
#pragma once
#include "ui/tButton.h"

struct tGame;

struct tLevelSelector {
    tGame* game = nullptr;
    int currentLevel = 1;
    int passedLevel = 1;
    int totalLevel = 20;
    tButtonRef buttonContinue;
    tButtonRef buttonExit;
    int x = 70, y = 100;
    int w = 500, h = 50;

    tLevelSelector();
    int advance();
    int update();
    int getLevel(int px, int py) const;
    int loadProgress();
    int saveProgress();
    int draw();
};
