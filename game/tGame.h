// The one object that owns a running game: chapter, event log, slices, time cursor, widgets, state.
#pragma once
#include <array>
#include "model/tGameEvent.h"
#include "model/tLevel.h"
#include "game/tBrief.h"
#include "game/tLevelSelector.h"
#include "game/tPolledInput.h"
#include "game/tTitle.h"
#include "ui/tButton.h"
#include "ui/tCityInfo.h"
#include "ui/tDialogBox.h"
#include "ui/tHint.h"
#include "ui/tTimebar.h"

struct tGame {
    // The states; their names, hints, updates and drawings are tabled in game/GameStates.cpp.
    enum : int {
        TITLEMENU = 0,
        NORMAL = 1,
        DRAGGING = 2,
        DRAGARROW = 3,
        DRAGTIMEBAR = 4,
        REVIEW = 5,
        BRIEFPANEL = 6,
        SELECTLEVEL = 7,
        INTRO = 10,
        OUTRO = 20,
        TERMINATE = -1,
    };

    tLevelRef level;
    std::array<tPopulationRef, kSliceCount> totalPopulation{};
    tList<tGameEvent> events;
    tCityRef selectedCity;
    tArrowRef selectedArrow;
    tButtonRef selectedButton;
    float CurrentTime = 0.0f;
    tList<tArrow> currentArrows;
    tList<tFamine> currentFamines;
    int currentArrowType = 3;
    int delayTime = 0;
    tList<tArrow> allArrows;
    tTimebar timebar;
    tCityInfo cityInfo;
    tDialogBox dialogVesk;
    tDialogBox dialogMoru;
    tButtonRef buttonSubmit = std::make_shared<tButton>();
    tButtonRef buttonSys = std::make_shared<tButton>();
    tButtonRef buttonUndo = std::make_shared<tButton>();
    tButtonRef buttonArrowBoth = std::make_shared<tButton>();
    tButtonRef buttonArrowOur = std::make_shared<tButton>();
    tButtonRef buttonArrowOther = std::make_shared<tButton>();
    tList<tButton> buttons;
    tBrief brief;
    tLevelSelector levelSelector;
    tTitle title;
    tHint hint;
    int state = NORMAL;
    // Lines stepped back while re-reading the running conversation; 0 shows the current line.
    int rereadBack = 0;
    tCityRef startCity;
    // This frame's input, with the presses not yet taken; the only way screens read input.
    tPolledInput input;

    // The point of checkMouse's previous call; forgotten by reset so a new chapter re-tests.
    int lastMouseX = 0, lastMouseY = 0;
    bool lastMouseValid = false;
    // The chapter file needed repairs or failed to load: the first brief panel says so on the hint line.
    bool levelLoadIssues = false;

    tGame() = default;
    tGame(const tGame&) = delete;
    tGame& operator=(const tGame&) = delete;

    // Chapter lifecycle and state machine (game/tGame.cpp).
    int init();
    int startLevel(const tLevelRef& newLevel);
    int exitLevel();
    int reset();
    // The simulation side of a (re)start: empty log, undo off, slices and view rebuilt, cursor at 0.
    int startPlan();
    int feedDialog();
    int resumeNormal();
    int showBrief(int full);
    // One frame: takes the frame's input, then acts by state.
    int update(const tFrameInput& frame);
    // Every change of state goes through here; a drag state shows its hint from the moment it starts.
    void changeState(int newState);
    int checkButtons();
    int checkMouse(int x, int y);

    // Population slices, famines and the time cursor (sim/Slices.cpp).
    int updateSlices();
    tList<tFamine> getFamines(float t) const;
    int checkFamine(const tCityRef& city) const;
    int setTime(float t);
    int updateView();

    // Targets (sim/WinConditions.cpp).
    int checkWinCond() const;

    // Event log (sim/EventLog.cpp).
    int addEvent(const tArrowRef& arrow, int eventType, float time);
    int undoEvent();
    int createArrow(const tCityRef& from, const tCityRef& toward, int arrowType);
    int closeArrow(const tArrowRef& arrow);
    int removeArrow(const tArrowRef& arrow);
    int openArrow(const tArrowRef& arrow);
    tList<tArrow> getArrows(float t) const;
    tList<tArrow> getAllArrow() const;

    // Drawing (ui/GameView.cpp).
    int draw();
    int drawUI();
};

