// The chapter selection bar, its two buttons, and the saved progress in "game.cfg".
#pragma once
#include "ui/Layout.h"
#include "ui/tButton.h"

struct tGame;

struct tLevelSelector {
    tGame* game = nullptr;
    int currentLevel = 1;
    int passedLevel = 1;
    int totalLevel = layout::kChapterCount;
    tButtonRef buttonContinue;
    tButtonRef buttonExit;
    int x = layout::kChapterBar.x, y = layout::kChapterBar.y;
    int w = layout::kChapterBar.w, h = layout::kChapterBar.h;
    // Chapter 20 was submitted in this run. Progress 21 alone cannot tell: it is stored as soon as
    // chapter 20 is reached.
    bool lastChapterPassed = false;

    enum class tChapterLook { LOCKED, PASSED, NEXT };
    // How chapter n's cell shows: locked beyond the progress, passed below it, the one to play next.
    tChapterLook chapterLook(int n) const;

    tLevelSelector();
    int advance();
    int update();
    // The unlocked chapter whose cell is under (px, py), or 0.
    int chapterAt(int px, int py) const;
    // The chapter whose cell is under the point, locked or not, or 0.
    int cellAt(int px, int py) const;
    // A locked chapter pressed, whose reason the hint line gives while the pointer stays on it; or 0.
    int lockedPressed = 0;
    int loadProgress();
    // Sets the unlocked chapters and selects the newest, as loading a stored value does.
    void setProgress(int passed);
    // Off in replays, which must never write a file.
    bool savesProgress = true;
    int saveProgress();
    int draw();
};
