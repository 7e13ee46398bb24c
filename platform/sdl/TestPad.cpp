// The test pad: a virtual game controller, pressed from a file.
#include "platform/sdl/TestPad.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace {

// Turns lines of a text file into presses on a virtual SDL game controller. Opening attaches the
// pad and then the file; after that each step releases the previous press, reads at most one
// complete line and looks it up in the word table. The held button or axis is remembered between
// steps so that the next one can let it go.
struct tPadWord {
    const char* word;
    int button;  // or -1 for a trigger
    int axis;
};
constexpr tPadWord kWords[] = {
    {"a", SDL_CONTROLLER_BUTTON_A, -1},
    {"b", SDL_CONTROLLER_BUTTON_B, -1},
    {"x", SDL_CONTROLLER_BUTTON_X, -1},
    {"y", SDL_CONTROLLER_BUTTON_Y, -1},
    {"lb", SDL_CONTROLLER_BUTTON_LEFTSHOULDER, -1},
    {"rb", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, -1},
    {"lt", -1, SDL_CONTROLLER_AXIS_TRIGGERLEFT},
    {"rt", -1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT},
    {"start", SDL_CONTROLLER_BUTTON_START, -1},
    {"back", SDL_CONTROLLER_BUTTON_BACK, -1},
    {"up", SDL_CONTROLLER_BUTTON_DPAD_UP, -1},
    {"down", SDL_CONTROLLER_BUTTON_DPAD_DOWN, -1},
    {"left", SDL_CONTROLLER_BUTTON_DPAD_LEFT, -1},
    {"right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, -1},
};
// A virtual pad's trigger runs over the whole axis: its lowest value is the trigger let go.
constexpr Sint16 kTriggerOut = -32768, kTriggerIn = 32767;

}  // namespace

bool tTestPad::open(const std::string& path, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        error = SDL_GetError();
        return false;
    }
    index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    // On failure, whatever was already acquired stays in the members for the destructor to
    // release.
    if (index_ < 0 || !(pad_ = SDL_JoystickOpen(index_))) {
        error = SDL_GetError();
        return false;
    }
    // An axis left at 0 would sit mid-range, like a half-pulled trigger.
    for (int axis : {SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT})
        SDL_JoystickSetVirtualAxis(pad_, axis, kTriggerOut);
    if (!(file_ = std::fopen(path.c_str(), "r"))) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

tTestPad::~tTestPad() {
    // Each member is tested on its own, since opening may have stopped part way.
    if (file_) std::fclose(file_);
    if (pad_) SDL_JoystickClose(pad_);
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
}

void tTestPad::step() {
    if (!pad_ || !file_) return;
    // The release comes before any reading, so a press ends even when no new line has arrived.
    if (heldButton_ >= 0) SDL_JoystickSetVirtualButton(pad_, heldButton_, 0);
    if (heldAxis_ >= 0) SDL_JoystickSetVirtualAxis(pad_, heldAxis_, kTriggerOut);
    heldButton_ = heldAxis_ = -1;
    // One whole line a frame; a line still being written waits for its end.
    std::clearerr(file_);
    for (int c; (c = std::fgetc(file_)) != EOF;) {
        if (c != '\n') {
            partial_ += static_cast<char>(c);
            continue;
        }
        // Text is kept across frames: "l" now and "t" with its newline later give "lt". Taking it
        // empties the buffer for the next line.
        const std::string word = std::exchange(partial_, {});
        for (const tPadWord& w : kWords) {
            if (word != w.word) continue;
            if (w.button >= 0) SDL_JoystickSetVirtualButton(pad_, heldButton_ = w.button, 1);
            else SDL_JoystickSetVirtualAxis(pad_, heldAxis_ = w.axis, kTriggerIn);
        }
        // An empty or unknown line also uses up its frame, pressing nothing.
        return;
    }
}
