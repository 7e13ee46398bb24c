// The recording music player: every call becomes one line of `calls`.
#include "headless/tRecordingMusic.h"

#include <cstdio>

namespace {

// Calls are logged as text and answered from plain counters: channels count up from nextChannel,
// and effect handles are indexes into `effects`. Levels are logged as given, without clamping, so
// a volume of 0.5 reads "volume 0.5".
std::string levelLine(const char* what, float level) {
    char text[48];
    std::snprintf(text, sizeof text, "%s %g", what, double(level));
    return text;
}

}  // namespace

int tRecordingMusic::play(const std::string& location, bool loop) {
    calls.push_back("play " + location + (loop ? " loop" : ""));
    // A failing path uses up no channel: from the initial 7, a good, a failing and a good play
    // return 7, -1 and 8.
    return location == failing ? -1 : nextChannel++;
}

void tRecordingMusic::stop(int channel) { calls.push_back("stop " + std::to_string(channel)); }

int tRecordingMusic::loadEffect(const std::string& location) {
    calls.push_back("load " + location);
    // The failed load is logged but not stored, so it takes no handle. Loading one path twice
    // gives two handles.
    if (location == failing) return -1;
    effects.push_back(location);
    return int(effects.size()) - 1;
}

void tRecordingMusic::playEffect(int effect) {
    // A handle outside the list, such as the -1 of a failed load, is logged by its number as
    // "effect -1".
    calls.push_back("effect " + (effect >= 0 && effect < int(effects.size()) ? effects[size_t(effect)]
                                                                              : std::to_string(effect)));
}

void tRecordingMusic::setVolume(float newLevel) {
    level = newLevel;
    calls.push_back(levelLine("volume", newLevel));
}

void tRecordingMusic::setEffectsVolume(float newLevel) {
    effectsLevel = newLevel;
    calls.push_back(levelLine("effects volume", newLevel));
}

// Muting leaves both levels as they were.
void tRecordingMusic::setMuted(bool newMuted) {
    muted = newMuted;
    calls.push_back(std::string("mute ") + (newMuted ? "1" : "0"));
}

std::vector<std::string> tRecordingMusic::withPrefix(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& call : calls)
        if (call.compare(0, prefix.size(), prefix) == 0) found.push_back(call);
    return found;
}
