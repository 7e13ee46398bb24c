// Input as one record per frame: what the devices did since the previous frame, and where they are.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>
#include "platform/api/Letterbox.h"

enum : int { MOUSE_LEFT = 1, MOUSE_RIGHT = 2 };

// Key codes are the key's character where it has one, else a code of our own above 0x100; the
// modifier bits are set on a press made while Ctrl or Shift was down.
enum : int {
    KEY_TAB = 9,
    KEY_ENTER = 13,
    KEY_ESCAPE = 27,
    KEY_SPACE = 32,
    KEY_MINUS = '-',
    KEY_EQUALS = '=',
    KEY_LEFT_BRACKET = '[',
    KEY_RIGHT_BRACKET = ']',
    KEY_H = 'h',
    KEY_L = 'l',
    KEY_C = 'c',
    KEY_M = 'm',
    KEY_O = 'o',
    KEY_V = 'v',
    KEY_Y = 'y',
    KEY_Z = 'z',
    KEY_PAD_MINUS = 0x101,
    KEY_PAD_PLUS = 0x102,
    KEY_UP = 0x103,
    KEY_DOWN = 0x104,
    KEY_LEFT = 0x105,
    KEY_RIGHT = 0x106,
    KEY_BACKSPACE = 0x107,
    KEY_DELETE = 0x108,
    // A gamepad's buttons beyond those that stand for keys (A is Enter, B and Start are Escape, the
    // d-pad and the left stick are the arrows): the game gives each its action.
    KEY_PAD_X = 0x120,      // undo
    KEY_PAD_Y = 0x121,      // redo
    KEY_PAD_LEFT_SHOULDER = 0x122,   // the time cursor a tenth toward the present
    KEY_PAD_RIGHT_SHOULDER = 0x123,  // a tenth into the past
    KEY_PAD_BACK = 0x124,   // the hint
    KEY_TWO_FINGER_TAP = 0x125,  // a touch screen's undo
    KEY_PAD_LEFT_TRIGGER = 0x126,
    KEY_PAD_RIGHT_TRIGGER = 0x127,  // the next route of the city with the focus
    KEY_CODE_MASK = 0xfff,
    KEY_CTRL = 0x1000,
    KEY_SHIFT = 0x2000,
    // Pressed on a gamepad: the key it stands for acts as ever, and prompts name the pad's buttons.
    KEY_FROM_PAD = 0x4000,
};

// More than any plan code needs: a longer paste is cut here, and read as damaged.
inline constexpr std::size_t kMostPastedBytes = 1024;
// More than a hand types in a frame, input method or not: the rest of a longer text is dropped.
inline constexpr std::size_t kMostTypedBytes = 256;

// One frame of input. The pointer is in the game's drawing coordinates (the shell maps display pixels).
struct tFrameInput {
    float pointerX = 0.0f, pointerY = 0.0f;
    // Physically down when the frame's input was read.
    bool leftDown = false, rightDown = false;
    // Shift is down: a drag of the time cursor then goes free of the edges it would snap to.
    bool shiftDown = false;
    // The pointer is a finger on a touch screen: no pointer is drawn for it, and a tap on one city
    // then another draws a route. A long press is the right button; a second finger holds the right
    // button down while it lies there (which cancels a stroke); a two-finger tap is a key of its own.
    bool touch = false;
    // The display's shape as the frame was read, which picks the game's layout (and so where
    // everything is pointed at).
    tScreenShape screen = tScreenShape::DESKTOP;
    // Presses since the previous frame; a press and release between two frames still counts here.
    int leftPresses = 0, rightPresses = 0;
    // Key presses since the previous frame, in order, with their modifier bits.
    std::vector<int> keys;
    // Mouse wheel notches since the previous frame, positive away from the player.
    int wheel = 0;
    bool closeRequested = false;
    // The clipboard's text as Ctrl+V was pressed in this frame (at most kMostPastedBytes of it), so a
    // paste replays from a recording as it was played.
    std::string pasted;
    // Text typed since the previous frame (UTF-8), as the system's text input made it: an input
    // method's finished words as well as plain keys' characters. The keys are in `keys` as ever.
    std::string text;
    // The pointer has left the window (or the page's canvas): the shell draws no pointer at the edge
    // it crossed. Only drawing reads it, so recordings do not keep it.
    bool pointerAway = false;
    // A finger held still on its way to a long press: how far along (0 to 1), for the ring drawn
    // round it. Only drawing reads it, so recordings do not keep it.
    float holding = 0.0f;

    bool operator==(const tFrameInput&) const = default;
};

// Where frames of input come from: the devices, a test's script, or a recording being replayed.
class tInput {
public:
    virtual ~tInput() = default;
    // The input of the next frame; called exactly once per frame by the shell.
    virtual tFrameInput readFrame() = 0;
    // Whether words are being written now: the system's input methods compose only then, so that
    // elsewhere a letter key stays the game's key.
    virtual void wantText(bool /*wanted*/) {}
};
