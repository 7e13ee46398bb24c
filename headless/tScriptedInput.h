// Polled input fed by a test frame by frame: pointer, buttons, keys and the close request.
#pragma once
#include <map>
#include "platform/api/Input.h"

class tScriptedInput : public tInput {
public:
    // Pointer in display pixels.
    void setPointer(float x, float y) { px = x; py = y; }
    // A press counts once and holds the button until release.
    void press(int button);
    void release(int button);
    // Press and release within one frame: one hit, not held afterwards.
    void click(int button) { press(button); release(button); }
    void pressKey(int key) { ++keyCounts[key]; }
    void requestClose() { close = true; }

    // True while the button is physically down (a flush does not change it).
    bool physicallyDown(int button) const;

    float mouseX() override { return px; }
    float mouseY() override { return py; }
    bool held(int button) override;
    int hit(int button) override;
    int keyHit(int key) override;
    void flushMouse() override;
    void flushKeys() override;
    bool closeRequested() override { return close; }

    // How often each flush was called, for tests of the discard rules.
    int mouseFlushes = 0, keyFlushes = 0;

private:
    float px = 0.0f, py = 0.0f;
    std::map<int, int> hitCounts, keyCounts;
    std::map<int, bool> down, heldVisible;
    bool close = false;
};
