// The recording music player: every call becomes one line of `calls`.
#include "headless/tRecordingMusic.h"

#include <cstdio>

// Logs each music call as a line of text and plays nothing. Channel numbers count up from
// nextChannel; the path in failing is logged too, but returns -1 and uses up no number.
int tRecordingMusic::play(const std::string& location, bool loop) {
    calls.push_back("play " + location + (loop ? " loop" : ""));
    return location == failing ? -1 : nextChannel++;
}

void tRecordingMusic::stop(int channel) { calls.push_back("stop " + std::to_string(channel)); }

void tRecordingMusic::setVolume(float newLevel) {
    level = newLevel;
    char text[32];
    std::snprintf(text, sizeof text, "volume %g", double(newLevel));
    calls.push_back(text);
}

void tRecordingMusic::setMuted(bool newMuted) {
    muted = newMuted;
    calls.push_back(std::string("mute ") + (newMuted ? "1" : "0"));
}
