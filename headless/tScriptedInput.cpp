// Scripted input: a test presses and releases; the game polls as it would the real devices.
#include "headless/tScriptedInput.h"

void tScriptedInput::press(int button) {
    ++hitCounts[button];
    down[button] = true;
    heldVisible[button] = true;
}

void tScriptedInput::release(int button) {
    down[button] = false;
    heldVisible[button] = false;
}

bool tScriptedInput::physicallyDown(int button) const {
    auto it = down.find(button);
    return it != down.end() && it->second;
}

bool tScriptedInput::held(int button) {
    auto it = heldVisible.find(button);
    return it != heldVisible.end() && it->second;
}

int tScriptedInput::hit(int button) {
    int n = hitCounts[button];
    hitCounts[button] = 0;
    return n;
}

int tScriptedInput::keyHit(int key) {
    int n = keyCounts[key];
    keyCounts[key] = 0;
    return n;
}

void tScriptedInput::flushMouse() {
    ++mouseFlushes;
    hitCounts.clear();
    heldVisible.clear();  // a button still down reads as up until pressed again
}

void tScriptedInput::flushKeys() {
    ++keyFlushes;
    keyCounts.clear();
}
