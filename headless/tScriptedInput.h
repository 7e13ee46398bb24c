// Input fed by a test: it presses, releases and moves between frames; each frame reads what happened.
#pragma once
#include "platform/api/Input.h"

class tScriptedInput : public tInput {
public:
    // Pointer in the drawing space.
    void setPointer(float x, float y) {
        next.pointerX = x;
        next.pointerY = y;
    }
    // A press counts once and holds the button until release.
    void press(int button);
    void release(int button);
    // Press and release within one frame: one press, not held afterwards.
    void click(int button) { press(button); release(button); }
    void pressKey(int key) { next.keys.push_back(key); }
    // Ctrl+V with `text` on the clipboard.
    void paste(const std::string& text) {
        next.keys.push_back(KEY_V | KEY_CTRL);
        next.pasted = text;
    }
    // Text typed (UTF-8), as an input method hands over its finished words.
    void type(const std::string& text) { next.text += text; }
    // Shift held down (or let go) from the next frame on.
    void holdShift(bool down) { next.shiftDown = down; }
    // The pointer is a finger (or the mouse again) from the next frame on.
    void useTouch(bool touch) { next.touch = touch; }
    void turnWheel(int notches) { next.wheel += notches; }
    // The display's shape from the next frame on.
    void useScreen(tScreenShape shape) { next.screen = shape; }
    void requestClose() { next.closeRequested = true; }

    // What has happened since the previous frame; the presses are handed over once.
    tFrameInput readFrame() override;

private:
    tFrameInput next;
};
