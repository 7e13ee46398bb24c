// Scripted input: presses gathered between frames, handed over as one frame record.
#include "headless/tScriptedInput.h"

void tScriptedInput::press(int button) {
    if (button == MOUSE_LEFT) {
        ++next.leftPresses;
        next.leftDown = true;
    } else if (button == MOUSE_RIGHT) {
        ++next.rightPresses;
        next.rightDown = true;
    }
}

void tScriptedInput::release(int button) {
    if (button == MOUSE_LEFT) next.leftDown = false;
    else if (button == MOUSE_RIGHT) next.rightDown = false;
}

tFrameInput tScriptedInput::readFrame() {
    tFrameInput frame = next;
    // Counts, keys, text, pasted text and wheel turns start again from nothing after each read.
    // Held buttons, pointer, shift, touch, screen and a close request stay in `next`, so a button
    // pressed once reads as down until release() clears it.
    next.leftPresses = next.rightPresses = 0;
    next.keys.clear();
    next.pasted.clear();
    next.text.clear();
    next.wheel = 0;
    return frame;
}
