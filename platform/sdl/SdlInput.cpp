// SDL events folded into the polled model: press counts reset by their query, held until released.
#include "platform/sdl/SdlInput.h"

namespace {

int buttonSlot(int sdlButton) {
    if (sdlButton == SDL_BUTTON_LEFT) return MOUSE_LEFT;
    if (sdlButton == SDL_BUTTON_RIGHT) return MOUSE_RIGHT;
    return 0;
}

int takeCount(int& count) {
    const int value = count;
    count = 0;
    return value;
}

}  // namespace

void tSdlInput::drain() {
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
}

void tSdlInput::handle(const SDL_Event& event) {
    if (displayEvents && displayEvents(event)) return;
    switch (event.type) {
        case SDL_QUIT: closing = true; break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) closing = true;
            break;
        case SDL_MOUSEMOTION:
            pointerX = float(event.motion.x);
            pointerY = float(event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int slot = buttonSlot(event.button.button);
            pointerX = float(event.button.x);
            pointerY = float(event.button.y);
            if (!slot) break;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            buttonHeld[slot] = down;
            if (down) ++buttonHits[slot];
            break;
        }
        case SDL_KEYDOWN:
            if (event.key.repeat) break;
            switch (event.key.keysym.sym) {
                case SDLK_ESCAPE: ++escapeHits; break;
                case SDLK_SPACE: ++spaceHits; break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER: ++enterHits; break;
                default: break;
            }
            break;
        default: break;
    }
}

float tSdlInput::mouseX() {
    drain();
    return pointerX;
}

float tSdlInput::mouseY() {
    drain();
    return pointerY;
}

bool tSdlInput::held(int button) {
    drain();
    return (button == MOUSE_LEFT || button == MOUSE_RIGHT) && buttonHeld[button];
}

int tSdlInput::hit(int button) {
    drain();
    return (button == MOUSE_LEFT || button == MOUSE_RIGHT) ? takeCount(buttonHits[button]) : 0;
}

int tSdlInput::keyHit(int key) {
    drain();
    switch (key) {
        case KEY_ESCAPE: return takeCount(escapeHits);
        case KEY_SPACE: return takeCount(spaceHits);
        case KEY_ENTER: return takeCount(enterHits);
        default: return 0;
    }
}

void tSdlInput::flushMouse() {
    drain();
    for (int slot : {MOUSE_LEFT, MOUSE_RIGHT}) {
        buttonHeld[slot] = false;
        buttonHits[slot] = 0;
    }
}

void tSdlInput::flushKeys() {
    drain();
    escapeHits = spaceHits = enterHits = 0;
}

bool tSdlInput::closeRequested() {
    drain();
    return closing;
}
