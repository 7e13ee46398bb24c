// Polled input: the one door through which the mouse, keys and the close request enter.
#pragma once

enum : int { MOUSE_LEFT = 1, MOUSE_RIGHT = 2 };
enum : int { KEY_ENTER = 13, KEY_ESCAPE = 27, KEY_SPACE = 32 };

class tInput {
public:
    virtual ~tInput() = default;
    // Pointer in display pixels (the shell maps it into the drawing space).
    virtual float mouseX() = 0;
    virtual float mouseY() = 0;
    virtual bool held(int button) = 0;
    // Presses since the previous query of that button or key; the query resets the count.
    virtual int hit(int button) = 0;
    virtual int keyHit(int key) = 0;
    // Clears press counts and held states; a button still down reads as up until pressed again.
    virtual void flushMouse() = 0;
    virtual void flushKeys() = 0;
    virtual bool closeRequested() = 0;
};
