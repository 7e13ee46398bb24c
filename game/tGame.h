// The one object that owns a running game: the chapter and its simulation, widgets, state.
#pragma once
#include "model/tLevel.h"
#include "sim/Simulation.h"
#include "game/tBrief.h"
#include "game/tLevelSelector.h"
#include "game/tTitle.h"
#include "ui/tButton.h"
#include "ui/tCityInfo.h"
#include "ui/tDialogBox.h"
#include "ui/tHint.h"
#include "ui/tTimebar.h"

struct tGame {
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

    tLevelRef level;  // handed to the simulation by startPlan
    // The chapter's history: route log, slices, time cursor, targets. Its state is read through the
    // names below; it changes only through the methods further down, which keep the screen in step.
    Simulation sim;
    const tList<tGameEvent>& events = sim.events();
    const float& CurrentTime = sim.time();
    const tList<tArrow>& currentArrows = sim.openRoutes();
    const tList<tFamine>& currentFamines = sim.faminesNow();
    const tList<tArrow>& allArrows = sim.allRoutes();
    tCityRef selectedCity;
    tArrowRef selectedArrow;
    tButtonRef selectedButton;
    int currentArrowType = 3;
    int delayTime = 0;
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
    tCityRef startCity;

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
    int update();
    int checkButtons();
    int checkMouse(int x, int y);

    // The simulation as the screen sees it (game/GameSim.cpp): each passes on to `sim`, then shows
    // the submit button while every target holds, the undo button while there is something to
    // undo, and no hover mark on the routes at the cursor when they are replayed.
    void updateSlices();
    void updateView();
    void setTime(float t);
    bool checkFamine(const tCityRef& city) const { return sim.famineIn(city); }
    bool checkWinCond() const { return sim.targetsMet(); }
    void createArrow(const tCityRef& from, const tCityRef& toward, int arrowType);
    void closeArrow(const tArrowRef& arrow);
    void removeArrow(const tArrowRef& arrow);
    void openArrow(const tArrowRef& arrow);
    void undoEvent();

    // Drawing (ui/GameView.cpp).
    int draw();
    int drawUI();
};

void drawFrameLines();
