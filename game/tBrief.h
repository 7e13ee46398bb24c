// The brief panel: chapter number, targets, and continue / retry / exit.
#pragma once
#include <vector>
#include "sim/TargetReading.h"
#include "ui/Layout.h"
#include "ui/tButton.h"

struct tGame;

struct tBrief {
    tGame* game = nullptr;
    tButtonRef buttonReset;
    tButtonRef buttonContinue;
    tButtonRef buttonExit;
    int x = layout::kBrief.x, y = layout::kBrief.y;
    int w = layout::kBrief.w, h = layout::kBrief.h;
    bool visible = true;
    // Retry was pressed once on a plan that is not empty: a second press empties it.
    bool retryAsked = false;

    tBrief();
    void update();
    void draw();
    void setVisible(bool v, bool full);
};

// Where each of the chapter's targets stands under the current plan, in the chapter's order.
std::vector<tTargetReading> readTargets(const tGame& game);
// "目标 met/all" at the right end of the hint strip, so the planning screen shows how close the plan is.
void drawTargetCount(const tGame& game);
