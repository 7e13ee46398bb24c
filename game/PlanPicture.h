// A plan's picture: the planning screen as the time cursor sweeps from the present into the far
// past, the populations and the targets changing with it, the chapter and the routes against par
// on the hint line; frame by frame, for whatever writes the frames down (an animated GIF).
#pragma once
#include "game/tGame.h"

inline constexpr int kPlanPictureFrames = 48;

class tPlanSweep {
public:
    // Takes the game's planning screen for the picture; what it changes (the state, the cursor,
    // the hint line, the pointer's marks) is put back when the sweep ends.
    explicit tPlanSweep(tGame& game);
    ~tPlanSweep();
    tPlanSweep(const tPlanSweep&) = delete;
    tPlanSweep& operator=(const tPlanSweep&) = delete;

    // Frame k of `frames`: the cursor at k / (frames - 1) of the time line.
    void draw(tDrawLayer& g, int k, int frames = kPlanPictureFrames);
    // How long frame k shows, in hundredths of a second: the present and the far past are held.
    static int delayOf(int k, int frames = kPlanPictureFrames);

private:
    tGame& game_;
    int state_;
    float time_;
    tText hint_;
    tText caption_;
};
