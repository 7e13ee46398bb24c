// SDL events folded into frame records: presses counted between frames, held until released.
#include "platform/sdl/SdlInput.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/Browser.h"
#endif

namespace {

int keyCode(const SDL_Keysym& key) {
    int code = 0;
    switch (key.sym) {
        case SDLK_ESCAPE: code = KEY_ESCAPE; break;
        case SDLK_SPACE: code = KEY_SPACE; break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: code = KEY_ENTER; break;
        case SDLK_TAB: code = KEY_TAB; break;
        case SDLK_KP_MINUS: code = KEY_PAD_MINUS; break;
        case SDLK_KP_PLUS: code = KEY_PAD_PLUS; break;
        case SDLK_UP: code = KEY_UP; break;
        case SDLK_DOWN: code = KEY_DOWN; break;
        case SDLK_LEFT: code = KEY_LEFT; break;
        case SDLK_RIGHT: code = KEY_RIGHT; break;
        case SDLK_BACKSPACE: code = KEY_BACKSPACE; break;
        default:
            // Letters, digits and punctuation by their character.
            if (key.sym > 32 && key.sym < 127) code = key.sym;
            break;
    }
    if (!code) return 0;
    if (key.mod & KMOD_CTRL) code |= KEY_CTRL;
    if (key.mod & KMOD_SHIFT) code |= KEY_SHIFT;
    return code;
}

}  // namespace

void tSdlInput::handle(const SDL_Event& event) {
    if (displayEvents && displayEvents(event)) return;
    switch (event.type) {
        case SDL_QUIT: next.closeRequested = true; break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) next.closeRequested = true;
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) next.pointerAway = true;
            if (event.window.event == SDL_WINDOWEVENT_ENTER) next.pointerAway = false;
            break;
        case SDL_MOUSEMOTION:
            next.pointerAway = false;
            windowX = float(event.motion.x);
            windowY = float(event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            windowX = float(event.button.x);
            windowY = float(event.button.y);
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (event.button.button == SDL_BUTTON_LEFT) {
                next.leftDown = down;
                if (down) ++next.leftPresses;
            } else if (event.button.button == SDL_BUTTON_RIGHT) {
                next.rightDown = down;
                if (down) ++next.rightPresses;
            }
            break;
        }
        case SDL_MOUSEWHEEL:
            next.wheel += event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            break;
        case SDL_KEYDOWN:
            if (event.key.repeat) break;
            if (const int code = keyCode(event.key.keysym)) {
                next.keys.push_back(code);
                // The clipboard is read as the paste key is pressed, into the frame's record.
                if (code == (KEY_V | KEY_CTRL)) {
#ifdef __EMSCRIPTEN__
                    next.pasted = pageClipboardText().substr(0, kMostPastedBytes);
#else
                    if (char* text = SDL_HasClipboardText() ? SDL_GetClipboardText() : nullptr) {
                        next.pasted = std::string(text).substr(0, kMostPastedBytes);
                        SDL_free(text);
                    }
#endif
                }
            }
            break;
        default: break;
    }
}

tFrameInput tSdlInput::readFrame() {
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    if (mapping) mapping(windowX, windowY, next.pointerX, next.pointerY);
    else next.pointerX = windowX, next.pointerY = windowY;
    next.shiftDown = (SDL_GetModState() & KMOD_SHIFT) != 0;
    tFrameInput frame = next;
    next.leftPresses = next.rightPresses = 0;
    next.keys.clear();
    next.pasted.clear();
    next.wheel = 0;
    return frame;
}
