// SDL events folded into frame records: presses between frames, held buttons, keys, the pointer, close.
#include <gtest/gtest.h>
#include "game/tPolledInput.h"
#include "platform/sdl/SdlInput.h"

namespace {

// The position defaults to 0, 0, and a release carries it as well, so a release built without
// coordinates also moves the pointer there.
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
    // Down, up, down counts two presses and ends held. The middle button adds to neither count,
    // but as the last button event it leaves the pointer at 55, 66.
    input.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 40));
    input.handle(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT));
    input.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
    input.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 55, 66));
    // The keypad Enter is reported as the same KEY_ENTER as the main one, and keys keep the order
    // in which they arrived.
    for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_SPACE, SDLK_RETURN, SDLK_KP_ENTER}) input.handle(key(sym));
    input.handle(key(SDLK_ESCAPE, 1));  // auto-repeat is not a press
    // Modifiers are or-ed into the key code, so one int carries the whole shortcut.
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
    // The press is counted when the button goes down, so the release before the frame is read
    // clears rightDown but not the count.
    EXPECT_EQ(frame.rightPresses, 1);
    EXPECT_FALSE(frame.rightDown);

    // Screens that act on a held button see the quick click as held for that one frame, however
    // long the frame took; two clicks in one slow frame are two presses.
    tPolledInput polled;
    for (int i = 0; i < 2; ++i) {
        input.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100));
        input.handle(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 100));
    }
    // This frame says two presses with the button already up. held() is true because of the
    // presses alone, and the next frame, with none, clears it.
    polled.feed(input.readFrame());
    EXPECT_TRUE(polled.held(MOUSE_LEFT));
    EXPECT_EQ(polled.hit(MOUSE_LEFT), 2);
    polled.feed(input.readFrame());
    EXPECT_FALSE(polled.held(MOUSE_LEFT));
    EXPECT_EQ(polled.hit(MOUSE_LEFT), 0);
}

TEST(SdlInputTest, ThePointerIsMappedIntoTheDrawingSpace) {
    // The first argument, the display's event handler, is left empty: events then go straight to
    // the input. The second turns window positions into drawing space, here by halving, so 600,
    // 400 becomes 300, 200.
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
    // Read twice because reading a frame uses up presses and keys but must not reset this state.
    EXPECT_TRUE(input.readFrame().pointerAway);
    EXPECT_TRUE(input.readFrame().pointerAway) << "it stays away without events";
    input.handle(motion);
    EXPECT_FALSE(input.readFrame().pointerAway);
    // The record still holds the LEAVE set above, so the pointer is away again before ENTER brings
    // it back without any motion.
    input.handle(window);
    window.window.event = SDL_WINDOWEVENT_ENTER;
    input.handle(window);
    EXPECT_FALSE(input.readFrame().pointerAway);
}

TEST(SdlInputTest, DisplayKeysGoToTheDisplayAndClosingIsRemembered) {
    int displayEvents = 0;
    // The handler sees each event first, and returning true consumes it. That is why Alt+Enter
    // reaches the display once and leaves no KEY_ENTER in the frame.
    tSdlInput input([&](const SDL_Event& e) {
        const bool altEnter = e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT);
        displayEvents += altEnter;
        return altEnter;
    });
    input.handle(key(SDLK_RETURN, 0, KMOD_LALT));
    EXPECT_EQ(displayEvents, 1);
    EXPECT_TRUE(input.readFrame().keys.empty());

    EXPECT_FALSE(input.readFrame().closeRequested);
    // Closing arrives as a window event here, not as SDL_QUIT. Unlike a press it is not cleared by
    // reading a frame, so a caller that misses it in one frame still sees it in the next.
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
    for (const Case& c : cases) EXPECT_EQ(pressed(c.button), std::vector<int>{c.key | KEY_FROM_PAD}) << c.button;

    // The stick pushed right presses → once, then again only after a third of a second held.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 30000);
    EXPECT_EQ(input.readFrame().keys, std::vector<int>{KEY_RIGHT | KEY_FROM_PAD});
    int repeats = 0;
    for (int k = 0; k < 19; ++k) repeats += static_cast<int>(input.readFrame().keys.size());
    EXPECT_EQ(repeats, 0);
    EXPECT_EQ(input.readFrame().keys, std::vector<int>{KEY_RIGHT | KEY_FROM_PAD});
    // Let go below a third of the way: no more presses.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 5000);
    for (int k = 0; k < 30; ++k) EXPECT_TRUE(input.readFrame().keys.empty());

    // A trigger pulled past halfway presses once, held or pulled further; let go and pulled again, again.
    // (A virtual pad's trigger runs over the whole axis: its lowest value is the trigger let go.)
    for (const auto& [axis, key] : {std::pair{SDL_CONTROLLER_AXIS_TRIGGERRIGHT, KEY_PAD_RIGHT_TRIGGER},
                                   std::pair{SDL_CONTROLLER_AXIS_TRIGGERLEFT, KEY_PAD_LEFT_TRIGGER}}) {
        SDL_JoystickSetVirtualAxis(pad, axis, 20000);
        EXPECT_EQ(input.readFrame().keys, std::vector<int>{key | KEY_FROM_PAD});
        SDL_JoystickSetVirtualAxis(pad, axis, 32767);
        EXPECT_TRUE(input.readFrame().keys.empty());
        SDL_JoystickSetVirtualAxis(pad, axis, -32768);
        EXPECT_TRUE(input.readFrame().keys.empty());
        SDL_JoystickSetVirtualAxis(pad, axis, 20000);
        EXPECT_EQ(input.readFrame().keys, std::vector<int>{key | KEY_FROM_PAD});
        SDL_JoystickSetVirtualAxis(pad, axis, -32768);
        input.readFrame();
    }

    // Pulled out in the middle of a press: the frames go on, and what was pressed stays pressed.
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickDetachVirtual(index);
    const tFrameInput last = input.readFrame();
    EXPECT_FALSE(last.closeRequested);
    EXPECT_TRUE(input.readFrame().keys.empty());
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace

namespace {

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, Uint32 at = 0) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;  // shares of the window; with no window, of the drawing space
    e.tfinger.y = y;
    e.tfinger.timestamp = at;
    return e;
}

// A finger is not a mouse: a touch presses the left button where it lies and is marked a finger,
// the mouse made up for it is dropped, a second finger holds the right button while it lies there,
// a two-finger tap is undo's key, and a finger held still is a long press: the right button.
TEST(SdlInputTest, AFingerIsToldFromTheMouse) {
    tSdlInput input;
    input.handle(finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f, SDL_GetTicks()));
    SDL_Event madeUp = button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10);
    madeUp.button.which = SDL_TOUCH_MOUSEID;
    input.handle(madeUp);
    tFrameInput frame = input.readFrame();
    EXPECT_TRUE(frame.touch);
    EXPECT_EQ(frame.leftPresses, 1);
    EXPECT_TRUE(frame.leftDown);
    EXPECT_FLOAT_EQ(frame.pointerX, 320.0f);
    EXPECT_FLOAT_EQ(frame.pointerY, 120.0f);

    // A second finger: the right button held (a stroke is let go), then both up at once: undo.
    input.handle(finger(SDL_FINGERDOWN, 2, 0.6f, 0.25f, SDL_GetTicks()));
    frame = input.readFrame();
    EXPECT_TRUE(frame.rightDown);
    EXPECT_EQ(frame.rightPresses, 0);
    input.handle(finger(SDL_FINGERUP, 2, 0.6f, 0.25f, SDL_GetTicks()));
    input.handle(finger(SDL_FINGERUP, 1, 0.5f, 0.25f, SDL_GetTicks()));
    frame = input.readFrame();
    EXPECT_EQ(frame.keys, std::vector<int>{KEY_TWO_FINGER_TAP});
    EXPECT_FALSE(frame.leftDown);
    EXPECT_FALSE(frame.rightDown);

    // The ring toward a long press: none for a finger just down (a tap), half full at about a third
    // of a second held still, none once it moved.
    input.handle(finger(SDL_FINGERDOWN, 5, 0.25f, 0.5f, SDL_GetTicks()));
    EXPECT_EQ(input.readFrame().holding, 0.0f);
    input.handle(finger(SDL_FINGERUP, 5, 0.25f, 0.5f, SDL_GetTicks()));
    input.readFrame();
    input.handle(finger(SDL_FINGERDOWN, 6, 0.25f, 0.5f, SDL_GetTicks() - 325));
    EXPECT_NEAR(input.readFrame().holding, 0.5f, 0.1f);
    input.handle(finger(SDL_FINGERMOTION, 6, 0.4f, 0.5f));
    EXPECT_EQ(input.readFrame().holding, 0.0f);
    input.handle(finger(SDL_FINGERUP, 6, 0.4f, 0.5f, SDL_GetTicks()));
    input.readFrame();

    // Held still for half a second: the right button held one frame, pressed the next.
    input.handle(finger(SDL_FINGERDOWN, 3, 0.25f, 0.5f, SDL_GetTicks() - 600));
    frame = input.readFrame();
    EXPECT_TRUE(frame.rightDown);
    frame = input.readFrame();
    EXPECT_EQ(frame.rightPresses, 1);
    EXPECT_FALSE(frame.rightDown);
    EXPECT_EQ(input.readFrame().rightPresses, 0);  // once
    input.handle(finger(SDL_FINGERUP, 3, 0.25f, 0.5f, SDL_GetTicks()));

    // Moved, it is a drag and never a long press.
    input.handle(finger(SDL_FINGERDOWN, 4, 0.25f, 0.5f, SDL_GetTicks() - 600));
    input.handle(finger(SDL_FINGERMOTION, 4, 0.4f, 0.5f));
    frame = input.readFrame();
    EXPECT_FALSE(frame.rightDown);
    EXPECT_FLOAT_EQ(frame.pointerX, 256.0f);
    EXPECT_EQ(input.readFrame().rightPresses, 0);
    input.handle(finger(SDL_FINGERUP, 4, 0.4f, 0.5f, SDL_GetTicks()));
    input.readFrame();

    // The mouse again: no longer a finger.
    SDL_Event moved{};
    moved.type = SDL_MOUSEMOTION;
    moved.motion.x = 5;
    moved.motion.y = 6;
    input.handle(moved);
    EXPECT_FALSE(input.readFrame().touch);
}

}  // namespace
