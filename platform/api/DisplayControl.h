// What the game may change of the display it is shown on: full screen or a window, and how the
// drawing space is scaled. The desktop's display implements it; a replay has none.
#pragma once
#include "platform/api/Letterbox.h"

class tDisplayControl {
public:
    virtual ~tDisplayControl() = default;
    virtual bool windowed() const = 0;
    virtual void setWindowed(bool windowed) = 0;
    virtual void setScaling(tScaling scaling) = 0;
    // The part of the game's coordinates the next frames show, the pointer mapped through it.
    virtual void setView(const tView& view) = 0;
};
