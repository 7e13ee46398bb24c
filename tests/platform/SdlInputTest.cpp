// SDL events folded into frame records: presses between frames, held buttons, keys, the pointer, close.
#include <gtest/gtest.h>
#include "game/tPolledInput.h"
#include "platform/sdl/SdlInput.h"

namespace {

SDL_Event button(Uint32 type, Uint8 which, int x = 0, int y = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event key(SDL_Keycode sym, Uint8 repeat = 0, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

TEST(SdlInputTest, AFrameCarriesThePressesSinceThePreviousFrameAndWhatIsDown) {
    tSdlInput input;
    input.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 40));
    input.handle(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT));
    input.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
    input.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 55, 66));
    for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_SPACE, SDLK_RETURN, SDLK_KP_ENTER}) input.handle(key(sym));
    input.handle(key(SDLK_ESCAPE, 1));  // auto-repeat is not a press
    input.handle(key(SDLK_z, 0, KMOD_LCTRL | KMOD_LSHIFT));

    tFrameInput frame = input.readFrame();
    EXPECT_FLOAT_EQ(frame.pointerX, 55.0f);  // any button event moves the pointer too
    EXPECT_FLOAT_EQ(frame.pointerY, 66.0f);
    EXPECT_EQ(frame.leftPresses, 2);
    EXPECT_TRUE(frame.leftDown);
    EXPECT_EQ(frame.rightPresses, 0);
    EXPECT_EQ(frame.keys, (std::vector<int>{KEY_ESCAPE, KEY_SPACE, KEY_ENTER, KEY_ENTER, KEY_Z | KEY_CTRL | KEY_SHIFT}));

    // Presses are handed over once; what is down stays down.
    frame = input.readFrame();
    EXPECT_EQ(frame.leftPresses, 0);
    EXPECT_TRUE(frame.leftDown);
    EXPECT_TRUE(frame.keys.empty());
}

TEST(SdlInputTest, AClickBetweenTwoFramesIsStillAPress) {
    tSdlInput input;
    input.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT));
    input.handle(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT));
    const tFrameInput frame = input.readFrame();
    EXPECT_EQ(frame.rightPresses, 1);
    EXPECT_FALSE(frame.rightDown);

    // Screens that act on a held button see the quick click as held for that one frame, however
    // long the frame took; two clicks in one slow frame are two presses.
    tPolledInput polled;
    for (int i = 0; i < 2; ++i) {
        input.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100));
        input.handle(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 100));
    }
    polled.feed(input.readFrame());
    EXPECT_TRUE(polled.held(MOUSE_LEFT));
    EXPECT_EQ(polled.hit(MOUSE_LEFT), 2);
    polled.feed(input.readFrame());
    EXPECT_FALSE(polled.held(MOUSE_LEFT));
    EXPECT_EQ(polled.hit(MOUSE_LEFT), 0);
}

TEST(SdlInputTest, ThePointerIsMappedIntoTheDrawingSpace) {
    tSdlInput input({}, [](float wx, float wy, float& x, float& y) {
        x = wx / 2.0f;
        y = wy / 2.0f;
    });
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 600;
    motion.motion.y = 400;
    input.handle(motion);
    const tFrameInput frame = input.readFrame();
    EXPECT_FLOAT_EQ(frame.pointerX, 300.0f);
    EXPECT_FLOAT_EQ(frame.pointerY, 200.0f);
}

TEST(SdlInputTest, ThePointerIsAwayFromLeavingUntilItMovesOrEntersAgain) {
    tSdlInput input;
    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 639;
    // The browser reports the last position on the edge, then the leaving.
    input.handle(motion);
    window.window.event = SDL_WINDOWEVENT_LEAVE;
    input.handle(window);
    EXPECT_TRUE(input.readFrame().pointerAway);
    EXPECT_TRUE(input.readFrame().pointerAway) << "it stays away without events";
    input.handle(motion);
    EXPECT_FALSE(input.readFrame().pointerAway);
    input.handle(window);
    window.window.event = SDL_WINDOWEVENT_ENTER;
    input.handle(window);
    EXPECT_FALSE(input.readFrame().pointerAway);
}

TEST(SdlInputTest, DisplayKeysGoToTheDisplayAndClosingIsRemembered) {
    int displayEvents = 0;
    tSdlInput input([&](const SDL_Event& e) {
        const bool altEnter = e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT);
        displayEvents += altEnter;
        return altEnter;
    });
    input.handle(key(SDLK_RETURN, 0, KMOD_LALT));
    EXPECT_EQ(displayEvents, 1);
    EXPECT_TRUE(input.readFrame().keys.empty());

    EXPECT_FALSE(input.readFrame().closeRequested);
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    input.handle(close);
    EXPECT_TRUE(input.readFrame().closeRequested);
    EXPECT_TRUE(input.readFrame().closeRequested);  // stays requested
}

}  // namespace

namespace {

// A gamepad through SDL's own path: a virtual one plugged in, its buttons and stick moved; the
// frames carry the keys they stand for, and pulling it out loses nothing.
TEST(SdlInputTest, AGamepadPlaysThroughTheKeysItStandsFor) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    tSdlInput input;
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    input.readFrame();  // plugged in: opened
    SDL_Joystick* pad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(pad, nullptr) << "the pad was not opened when it was plugged in";
    auto pressed = [&](int button) {
        SDL_JoystickSetVirtualButton(pad, button, 1);
        const tFrameInput frame = input.readFrame();
        SDL_JoystickSetVirtualButton(pad, button, 0);
        input.readFrame();
        return frame.keys;
    };
    struct Case {
        int button, key;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, KEY_ENTER},          {SDL_CONTROLLER_BUTTON_B, KEY_ESCAPE},
        {SDL_CONTROLLER_BUTTON_START, KEY_ESCAPE},     {SDL_CONTROLLER_BUTTON_X, KEY_PAD_X},
        {SDL_CONTROLLER_BUTTON_Y, KEY_PAD_Y},          {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, KEY_PAD_LEFT_SHOULDER},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, KEY_PAD_RIGHT_SHOULDER}, {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KEY_LEFT},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KEY_DOWN},
    };
    for (const Case& c : cases) EXPECT_EQ(pressed(c.button), std::vector<int>{c.key}) << c.button;

    // The stick pushed right presses → once, then again only after a third of a second held.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 30000);
    EXPECT_EQ(input.readFrame().keys, std::vector<int>{KEY_RIGHT});
    int repeats = 0;
    for (int k = 0; k < 19; ++k) repeats += static_cast<int>(input.readFrame().keys.size());
    EXPECT_EQ(repeats, 0);
    EXPECT_EQ(input.readFrame().keys, std::vector<int>{KEY_RIGHT});
    // Let go below a third of the way: no more presses.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 5000);
    for (int k = 0; k < 30; ++k) EXPECT_TRUE(input.readFrame().keys.empty());

    // Pulled out in the middle of a press: the frames go on, and what was pressed stays pressed.
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickDetachVirtual(index);
    const tFrameInput last = input.readFrame();
    EXPECT_FALSE(last.closeRequested);
    EXPECT_TRUE(input.readFrame().keys.empty());
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
