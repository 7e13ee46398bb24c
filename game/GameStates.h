// The table of the game's states: for each, its number, name, hint line, update and drawing.
#pragma once
#include <span>
#include "platform/api/DrawLayer.h"

struct tGame;

struct tStateInfo {
    int state;
    const char* name;
    // The hint line in this state: set every frame before the update, or (drags) once on entry.
    const char* hint;  // a message of the game's catalogue, or null for none
    bool hintOnEntry;
    void (*update)(tGame&);  // null: nothing happens (the frame loop ends)
    void (*draw)(tGame&, tDrawLayer&);
};

// Every state, in the order of their numbers' first use.
std::span<const tStateInfo> gameStates();
// The entry of a state, or null for a number that names none.
const tStateInfo* stateInfo(int state);
