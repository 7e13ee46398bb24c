// The system's clipboard as the game writes it: a plan code copied for the player to pass on. Reading
// it belongs to the input (a paste is part of a frame's record, so it replays).
#pragma once
#include <string>

class tClipboard {
public:
    virtual ~tClipboard() = default;
    // False when the clipboard did not take the text.
    virtual bool setText(const std::string& utf8) = 0;
};
