// SDL events folded into frame records: presses counted between frames, held until released.
#include "platform/sdl/SdlInput.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/Browser.h"
#endif
#include <algorithm>
#include <cmath>
#include "platform/api/Letterbox.h"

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
        case SDLK_DELETE: code = KEY_DELETE; break;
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

// A pad's button as the key code it stands for; 0 for one the game does not use.
int padCode(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return KEY_ENTER;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_START: return KEY_ESCAPE;
    case SDL_CONTROLLER_BUTTON_X: return KEY_PAD_X;
    case SDL_CONTROLLER_BUTTON_Y: return KEY_PAD_Y;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return KEY_PAD_LEFT_SHOULDER;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return KEY_PAD_RIGHT_SHOULDER;
    case SDL_CONTROLLER_BUTTON_BACK: return KEY_PAD_BACK;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return KEY_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KEY_DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KEY_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KEY_RIGHT;
    default: return 0;
    }
}

// The stick counts as pushed past half way, and let go below a third, so it never chatters.
constexpr int kStickPushed = 16384, kStickReleased = 10923;
// Held, it presses again after a third of a second, then every eighth.
constexpr int kStickFirstRepeat = 20, kStickRepeat = 8;

int stickDirection(int value, int held) {
    if (value > kStickPushed || (held > 0 && value > kStickReleased)) return 1;
    if (value < -kStickPushed || (held < 0 && value < -kStickReleased)) return -1;
    return 0;
}

// A finger that moves this far (drawing-space pixels) is dragging, not pressing still; held this
// long still, it is a long press, the right button; two fingers down and up this quickly, unmoved,
// are a two-finger tap.
constexpr float kTouchSlop = 10.0f;
constexpr Uint32 kLongPressMs = 500, kTwoFingerTapMs = 400;
// The ring that fills toward a long press shows only after this, so a tap never flashes one.
constexpr Uint32 kHoldRingFromMs = 150;

}  // namespace

void tSdlInput::handleFinger(const SDL_Event& event) {
    // Where the finger is in the drawing space: its share of the window, through the mapping.
    int width = kDrawingWidth, height = kDrawingHeight;  // no window (a test): the drawing space itself
    if (SDL_Window* window = SDL_GetWindowFromID(event.tfinger.windowID)) SDL_GetWindowSize(window, &width, &height);
    const float wx = event.tfinger.x * float(width), wy = event.tfinger.y * float(height);
    float x = wx, y = wy;
    if (mapping) mapping(wx, wy, x, y);
    const SDL_FingerID id = event.tfinger.fingerId;
    const auto it = std::find_if(fingers.begin(), fingers.end(), [&](const tFinger& f) { return f.id == id; });
    next.touch = true;
    next.pointerAway = false;
    switch (event.type) {
    case SDL_FINGERDOWN:
        if (it != fingers.end()) break;
        fingers.push_back({id, x, y, x, y});
        if (fingers.size() == 1) {
            windowX = wx, windowY = wy;
            next.leftDown = true;
            ++next.leftPresses;
            touchedAt = event.tfinger.timestamp;
            touchedX = x, touchedY = y;
            touchMoved = false;
            longPress = 0;
        } else if (fingers.size() == 2) {
            // A second finger: the right button held while it lies there, which lets go of a stroke.
            next.rightDown = true;
            twoFingers = true;
            secondAt = event.tfinger.timestamp;
            secondMoved = false;
        }
        break;
    case SDL_FINGERMOTION: {
        if (it == fingers.end()) break;
        it->x = x, it->y = y;
        const bool away = std::hypot(x - it->downX, y - it->downY) > kTouchSlop;
        if (twoFingers && away) secondMoved = true;
        if (it == fingers.begin()) {
            windowX = wx, windowY = wy;
            if (away) touchMoved = true;
        }
        break;
    }
    case SDL_FINGERUP:
        if (it == fingers.end()) break;
        fingers.erase(it);
        if (twoFingers) {
            next.rightDown = false;
            if (fingers.empty()) {
                if (!secondMoved && event.tfinger.timestamp - secondAt <= kTwoFingerTapMs) next.keys.push_back(KEY_TWO_FINGER_TAP);
                twoFingers = false;
            }
        }
        if (fingers.empty()) next.leftDown = false;
        break;
    default: break;
    }
}

void tSdlInput::fingerTime() {
    // A finger held still long enough: the right button, held for one frame (a stroke it began is
    // let go), then pressed the next, where it acts on what lies under the finger.
    if (longPress == 1) {
        next.rightDown = twoFingers;
        ++next.rightPresses;
        longPress = 2;
    } else if (longPress == 0 && fingers.size() == 1 && !touchMoved && !twoFingers &&
               SDL_GetTicks() - touchedAt >= kLongPressMs) {
        next.rightDown = true;
        longPress = 1;
    }
}

void tSdlInput::addPadMappings(const std::string& path) {
    if (!path.empty()) SDL_GameControllerAddMappingsFromFile(path.c_str());
}

tSdlInput::~tSdlInput() {
    for (SDL_GameController* pad : pads) SDL_GameControllerClose(pad);
}

void tSdlInput::stickStep() {
    if (!stickX && !stickY) return;
    if (--stickRepeat > 0) return;
    next.keys.push_back((stickX > 0 ? KEY_RIGHT : stickX < 0 ? KEY_LEFT : stickY > 0 ? KEY_DOWN : KEY_UP) | KEY_FROM_PAD);
    stickRepeat = kStickRepeat;
}

void tSdlInput::handle(const SDL_Event& event) {
    if (displayEvents && displayEvents(event)) return;
    switch (event.type) {
        case SDL_QUIT: next.closeRequested = true; break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) next.closeRequested = true;
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) next.pointerAway = true;
            if (event.window.event == SDL_WINDOWEVENT_ENTER) next.pointerAway = false;
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: handleFinger(event); break;
        case SDL_MOUSEMOTION:
            // The mouse SDL or the browser makes up for a touch: the finger itself was counted.
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            next.touch = false;
            next.pointerAway = false;
            windowX = float(event.motion.x);
            windowY = float(event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            next.touch = false;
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
        case SDL_TEXTINPUT: {
            // What an input method finished (or a plain key's character), whole characters only.
            const std::string typed = event.text.text;
            if (next.text.size() + typed.size() <= kMostTypedBytes) next.text += typed;
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) pads.push_back(pad);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // A pad pulled out pauses nothing: its presses so far stay, the game goes on.
            std::erase_if(pads, [&](SDL_GameController* pad) {
                const bool gone = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == event.cdevice.which;
                if (gone) SDL_GameControllerClose(pad);
                return gone;
            });
            stickX = stickY = 0;
            leftTrigger = rightTrigger = false;
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (const int code = padCode(event.cbutton.button)) next.keys.push_back(code | KEY_FROM_PAD);
            break;
        case SDL_CONTROLLERAXISMOTION: {
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
                const bool right = event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
                bool& pulled = right ? rightTrigger : leftTrigger;
                const bool now = stickDirection(event.caxis.value, pulled ? 1 : 0) > 0;
                if (now && !pulled) next.keys.push_back((right ? KEY_PAD_RIGHT_TRIGGER : KEY_PAD_LEFT_TRIGGER) | KEY_FROM_PAD);
                pulled = now;
                break;
            }
            const bool across = event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX;
            if (!across && event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) break;
            int& held = across ? stickX : stickY;
            const int now = stickDirection(event.caxis.value, held);
            if (now == held) break;
            held = now;
            if (now) {
                // The first push presses at once; one axis at a time, the newest.
                (across ? stickY : stickX) = 0;
                stickRepeat = 1;
                stickStep();
                stickRepeat = kStickFirstRepeat;
            }
            break;
        }
        default: break;
    }
}

void tSdlInput::wantText(bool wanted) {
    if (wanted == textWanted) return;
    textWanted = wanted;
#ifdef __EMSCRIPTEN__
    // The page's hidden text box takes the words (its input methods, a phone's keyboard); the
    // canvas takes no text of its own.
    SDL_StopTextInput();
    pageWantsText(wanted);
#else
    if (wanted) SDL_StartTextInput();
    else SDL_StopTextInput();
#endif
}

tFrameInput tSdlInput::readFrame() {
    if (beforeFrame) beforeFrame();
    stickStep();  // a stick held since the frame before; a new push presses as its event comes
    fingerTime();
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
#ifdef __EMSCRIPTEN__
    if (textWanted) {
        const std::string typed = pageTypedText();
        if (next.text.size() + typed.size() <= kMostTypedBytes) next.text += typed;
    }
#endif
    if (mapping) mapping(windowX, windowY, next.pointerX, next.pointerY);
    else next.pointerX = windowX, next.pointerY = windowY;
    next.shiftDown = (SDL_GetModState() & KMOD_SHIFT) != 0;
    next.screen = shape ? shape() : tScreenShape::DESKTOP;
    next.holding = 0.0f;
    if (longPress == 0 && fingers.size() == 1 && !touchMoved && !twoFingers) {
        const Uint32 held = SDL_GetTicks() - touchedAt;
        if (held > kHoldRingFromMs)
            next.holding = std::min(1.0f, float(held - kHoldRingFromMs) / float(kLongPressMs - kHoldRingFromMs));
    }
    tFrameInput frame = next;
    next.leftPresses = next.rightPresses = 0;
    next.keys.clear();
    next.pasted.clear();
    next.text.clear();
    next.wheel = 0;
    return frame;
}
