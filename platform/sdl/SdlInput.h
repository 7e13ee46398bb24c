// Polled input over SDL: every query first drains SDL's event queue into counts and held states.
#pragma once
#include <functional>
#include <SDL.h>
#include "platform/api/Input.h"

class tSdlInput final : public tInput {
public:
    // Events for the display (resizes, Alt+Enter, the screenshot key) go to this handler first;
    // it returns true for the ones it takes.
    using tDisplayEvents = std::function<bool(const SDL_Event&)>;

    explicit tSdlInput(tDisplayEvents displayEvents = {}) : displayEvents(std::move(displayEvents)) {}

    float mouseX() override;
    float mouseY() override;
    bool held(int button) override;
    int hit(int button) override;
    int keyHit(int key) override;
    void flushMouse() override;
    void flushKeys() override;
    bool closeRequested() override;

    // Applies one event; public so tests can feed events without a window.
    void handle(const SDL_Event& event);

private:
    void drain();

    tDisplayEvents displayEvents;
    float pointerX = 0.0f, pointerY = 0.0f;
    bool buttonHeld[3] = {};
    int buttonHits[3] = {};
    int escapeHits = 0, spaceHits = 0, enterHits = 0;
    bool closing = false;
};
