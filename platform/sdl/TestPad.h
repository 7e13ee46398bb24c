// A gamepad for tests of the real game: a virtual one plugged in through SDL's own joystick path,
// so its presses reach the game exactly as a real pad's do. Its buttons are pressed by lines
// appended to a file: "a", "b", "x", "y", "lb", "rb", "lt", "rt", "start", "back", "up", "down",
// "left", "right"; each is held for one frame and let go the next.
#pragma once
#include <cstdio>
#include <string>
#include <SDL.h>

class tTestPad {
public:
    // Plugs the pad in and opens `path` to read from; false (and why) when either fails.
    bool open(const std::string& path, std::string& error);
    ~tTestPad();
    // Once a frame, before the frame's events are read: lets go of the last press and makes the
    // next one the file holds.
    void step();

private:
    int index_ = -1;
    SDL_Joystick* pad_ = nullptr;
    std::FILE* file_ = nullptr;
    std::string partial_;
    int heldButton_ = -1, heldAxis_ = -1;
};
