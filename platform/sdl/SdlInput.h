// Input over SDL: each frame drains SDL's event queue into one frame record.
#pragma once
#include <functional>
#include <string>
#include <vector>
#include <SDL.h>
#include "platform/api/Input.h"

class tSdlInput final : public tInput {
public:
    // Events for the display (resizes, Alt+Enter, the screenshot key) go to this handler first;
    // it returns true for the ones it takes.
    using tDisplayEvents = std::function<bool(const SDL_Event&)>;
    // Maps a window position to the drawing space (the display knows where the picture sits).
    using tPointerMapping = std::function<void(float windowX, float windowY, float& x, float& y)>;

    // The display's shape this frame (none: the desktop's).
    using tShapeOfDisplay = std::function<tScreenShape()>;

    explicit tSdlInput(tDisplayEvents displayEvents = {}, tPointerMapping mapping = {}, tShapeOfDisplay shape = {})
        : displayEvents(std::move(displayEvents)), mapping(std::move(mapping)), shape(std::move(shape)) {}

    tFrameInput readFrame() override;
    void wantText(bool wanted) override;
    // Run at the start of each frame, before its events are read (a test's pad presses there).
    std::function<void()> beforeFrame;

    // Applies one event; public so tests can feed events without a window.
    void handle(const SDL_Event& event);
    // Gamepads: each one plugged in is opened (and closed when pulled out, losing nothing); a
    // mapping file beside the player's files, when there is one, teaches SDL more pads.
    static void addPadMappings(const std::string& path);
    ~tSdlInput() override;

private:
    tDisplayEvents displayEvents;
    tPointerMapping mapping;
    tShapeOfDisplay shape;
    float windowX = 0.0f, windowY = 0.0f;
    // SDL starts with its text input on; the first frame's wish turns it off.
    bool textWanted = true;
    tFrameInput next;
    std::vector<SDL_GameController*> pads;
    // Fingers on a touch screen, in the drawing space, the first one down first.
    struct tFinger {
        SDL_FingerID id;
        float x, y, downX, downY;
    };
    std::vector<tFinger> fingers;
    Uint32 touchedAt = 0, secondAt = 0;
    float touchedX = 0.0f, touchedY = 0.0f;
    bool touchMoved = false, secondMoved = false, twoFingers = false;
    int longPress = 0;  // 1: the right button held this frame, 2: its press given the next
    void handleFinger(const SDL_Event& event);
    void fingerTime();
    // The left stick as arrows: the direction held and the frames until its next press.
    int stickX = 0, stickY = 0, stickRepeat = 0;
    // The triggers pulled past halfway, each a press when it crosses (and released below a third).
    bool leftTrigger = false, rightTrigger = false;
    void stickStep();
};
