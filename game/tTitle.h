// The title screen: title text, begin and end buttons.
#pragma once
#include "game/tPolledInput.h"
#include "ui/Paint.h"
#include "ui/tButton.h"

struct tTitle {
    enum class tPressed { NONE, BEGIN, END };

    tButtonRef buttonBegin;
    tButtonRef buttonEnd;
    // Off where ending leaves nothing behind to return to (a browser page): 结束 is neither drawn nor pressed.
    bool offersEnd = true;

    explicit tTitle(const tAssets& assets);
    // What the player pressed this frame.
    tPressed update(const tPolledInput& input);
    void draw(tDrawLayer& g) const;

private:
    tImageRef titleText_;
};
