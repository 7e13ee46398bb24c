// The polled input model over frame records: held buttons, press counts taken by their query, discards.
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>
#include "platform/api/Input.h"

// Every screen reads input here and nowhere else, so the discard rules live in one place.
// Presses accumulate from frame to frame until a query takes them or a discard clears them.
class tPolledInput {
public:
    // Takes one frame's record: the pointer and held states, and adds its presses to the counts.
    void feed(const tFrameInput& frame);

    // The pointer in the drawing space, and truncated toward zero as hit tests use it.
    float pointerX() const { return frame_.pointerX; }
    float pointerY() const { return frame_.pointerY; }
    int x() const { return static_cast<int>(frame_.pointerX); }
    int y() const { return static_cast<int>(frame_.pointerY); }

    // True while the button is down and has not been discarded since it was pressed.
    bool held(int button) const;
    // Shift is down now (not a press: a modifier held through a drag).
    bool shiftHeld() const { return frame_.shiftDown; }
    // The pointer is a finger on a touch screen.
    bool touch() const { return frame_.touch; }
    // A finger lies on the screen now, whatever was discarded since it came down: a gesture is
    // followed whole, from the finger's landing to its lifting.
    bool fingerDown() const { return frame_.touch && frame_.leftDown; }
    // The device the player used last, which prompts name: a pointer moved or pressed, a key, a
    // gamepad's button or a finger.
    enum class tDevice { MOUSE, KEYBOARD, PAD, TOUCH };
    tDevice device() const { return device_; }
    // Presses since the previous query of that button (or key); the query resets the count.
    int hit(int button);
    // A key without modifier bits counts its presses with any modifiers; with them, only exact ones.
    int keyHit(int key);
    // Every key pressed since it was last asked, each once, with its modifiers; all are taken.
    std::vector<int> takeKeys();
    // The text the last paste key brought (the clipboard's then), taken by the query; empty for none.
    std::string takePasted() { return std::exchange(pasted_, {}); }
    // Wheel notches since the previous query.
    int wheel();
    // Whether a press, a key or a wheel notch waits to be taken; takes nothing.
    bool anyPending() const;

    // Clears the press counts and held states; a button still down reads as up until pressed again.
    void flushMouse();
    // Clears the key press counts.
    void flushKeys();

    // How often each discard ran, for tests of the rules that call for one.
    int mouseFlushes = 0, keyFlushes = 0;

private:
    tFrameInput frame_;
    int presses_[3] = {};
    bool held_[3] = {};
    int wheel_ = 0;
    tDevice device_ = tDevice::MOUSE;
    std::map<int, int> keys_;
    std::string pasted_;
};
