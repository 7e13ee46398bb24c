// The table of the game's states: for each, its number, name, hint line, what entering it discards,
// and the screen that plays it. Adding a screen is one file and one row here.
#pragma once
#include <memory>
#include <span>
#include "game/Screen.h"
#include "ui/Paint.h"

namespace gameState {
enum tStateId : int {
    TITLEMENU = 0,
    NORMAL = 1,
    DRAGGING = 2,
    DRAGARROW = 3,
    DRAGTIMEBAR = 4,
    REVIEW = 5,
    BRIEFPANEL = 6,
    SELECTLEVEL = 7,
    INTRO = 10,
    OUTRO = 20,
    EPILOGUE = 30,  // the ending after the last chapter, then the selection
    OPTIONS = 40,
    REREAD = 50,  // the opening conversation read again from the planning screen
    EDITOR = 60,  // the chapter editor, from the title
    TERMINATE = -1,
};
}  // namespace gameState

struct tStateInfo {
    int state;
    const char* name;
    // The hint line in this state: set every frame before the update, or (drags) once on entry.
    const char* hint;  // a message of the game's catalogue, or null for none
    bool hintOnEntry;
    // Entering the state takes back presses made before: keys, and the mouse (a button still down
    // then reads as up until pressed again). Drags keep the mouse they began with.
    bool discardsKeys, discardsMouse;
    // The screen that plays the state, made once when the game starts; states that share a screen
    // name the state whose row makes it. Null: nothing is played (the frame loop ends).
    std::unique_ptr<tScreen> (*make)(tAssets& assets);
    int screenOf;
    // The hint line's words for a finger and for a gamepad, where they differ from the keys' and
    // the mouse's (null: the same).
    const char* hintTouch = nullptr;
    const char* hintPad = nullptr;
};

// Every state, in the order of their numbers' first use.
std::span<const tStateInfo> gameStates();
// The entry of a state, or null for a number that names none.
const tStateInfo* stateInfo(int state);
