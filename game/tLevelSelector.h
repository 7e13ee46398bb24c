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
    // Shown once the ending has been seen, to see it again.
    tButtonRef buttonEpilogue;
    int x = 70, y = 100;
    int w = 500, h = 50;
    // Chapter 20 was submitted in this run. Progress 21 alone cannot tell: it is stored as soon as
    // chapter 20 is reached.
    bool lastChapterPassed = false;

    enum class tChapterLook { LOCKED, PASSED, NEXT };
    // How chapter n's cell shows: locked beyond the progress, passed below it, the one to play next.
    tChapterLook chapterLook(int n) const;

    tLevelSelector();
    int advance();
    int update();
    int getLevel(int px, int py) const;
    int loadProgress();
    int saveProgress();
    int draw();
};
