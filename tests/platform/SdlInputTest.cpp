// SDL events folded into polled input: counts reset by their query, held states, flushes, close.
#include <gtest/gtest.h>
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

TEST(SdlInputTest, PressesCountOnceAndButtonsHoldUntilReleased) {
    tSdlInput input;
    input.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 40));
    input.handle(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT));
    input.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
    input.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 55, 66));
    EXPECT_FLOAT_EQ(input.mouseX(), 55.0f);  // any button event moves the pointer too
    EXPECT_FLOAT_EQ(input.mouseY(), 66.0f);
    EXPECT_EQ(input.hit(MOUSE_LEFT), 2);
    EXPECT_EQ(input.hit(MOUSE_LEFT), 0);
    EXPECT_EQ(input.hit(MOUSE_RIGHT), 0);
    EXPECT_TRUE(input.held(MOUSE_LEFT));
    input.handle(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT));
    EXPECT_FALSE(input.held(MOUSE_LEFT));

    for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_SPACE, SDLK_RETURN, SDLK_KP_ENTER, SDLK_a}) input.handle(key(sym));
    input.handle(key(SDLK_ESCAPE, 1));  // auto-repeat is not a press
    EXPECT_EQ(input.keyHit(KEY_ESCAPE), 1);
    EXPECT_EQ(input.keyHit(KEY_SPACE), 1);
    EXPECT_EQ(input.keyHit(KEY_ENTER), 2);
    EXPECT_EQ(input.keyHit(KEY_ENTER), 0);
}

TEST(SdlInputTest, FlushingTheMouseForgetsAButtonStillDownUntilItIsPressedAgain) {
    tSdlInput input;
    input.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT));
    input.flushMouse();
    EXPECT_FALSE(input.held(MOUSE_RIGHT));
    EXPECT_EQ(input.hit(MOUSE_RIGHT), 0);
    input.handle(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT));
    input.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT));
    EXPECT_TRUE(input.held(MOUSE_RIGHT));

    input.handle(key(SDLK_SPACE));
    input.flushKeys();
    EXPECT_EQ(input.keyHit(KEY_SPACE), 0);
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
    EXPECT_EQ(input.keyHit(KEY_ENTER), 0);

    EXPECT_FALSE(input.closeRequested());
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    input.handle(close);
    EXPECT_TRUE(input.closeRequested());
    EXPECT_TRUE(input.closeRequested());  // stays requested
}

}  // namespace
