// The one object that owns a running game: the chapter and its simulation, widgets, state.
#pragma once
#include "model/tLevel.h"
#include "game/MusicDeck.h"
#include "game/PlanStore.h"
#include "game/Settings.h"
#include "sim/Simulation.h"
#include "game/Conversation.h"
#include "game/PlanningScreen.h"
#include "game/tBrief.h"
#include "game/tEpilogue.h"
#include "game/tLevelSelector.h"
#include "game/tPolledInput.h"
#include "game/tTitle.h"
#include "ui/Paint.h"
#include "ui/tHint.h"
#include "ui/tVolumeIndicator.h"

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
        EPILOGUE = 30,  // the ending after the last chapter, then the selection
        TERMINATE = -1,
    };

    // What the screens paint with, and the music, both given at construction. The game changes
    // the assets only to switch their language.
    tAssets& assets;
    tMusicDeck& music;

    tLevelRef level;  // handed to the simulation by startPlan
    // The chapter's history: route log, slices, time cursor, targets. Its state is read through the
    // names below; it changes only through the methods further down, which keep the screen in step.
    Simulation sim;
    const tList<const tGameEvent>& events = sim.events();
    const float& CurrentTime = sim.time();
    const tList<const tArrow>& currentArrows = sim.openRoutes();
    const tList<const tFamine>& currentFamines = sim.faminesNow();
    const tList<const tArrow>& allArrows = sim.allRoutes();
    // The screens, each with its own state.
    tPlanningScreen planning{assets};
    tConversation conversation{assets};
    tBrief brief{assets};
    tLevelSelector levelSelector{assets};
    tTitle title{assets};
    tHint hint;
    int state = NORMAL;
    // This frame's input, with the presses not yet taken; the only way screens read input.
    tPolledInput input;
    // Off in replays, which must never write progress, settings or any other file.
    bool writesFiles = true;
    // The chapter's plan, noted on every edit; saved and restored only while `keepsPlans` is on
    // (off in recorded runs and replays, so that a replay plays exactly what was recorded).
    tPlanStore plans;
    bool keepsPlans = true;
    // Said when a kept plan had to be set aside: on the brief panel's hint line, then on the
    // planning screen's until the player acts.
    tText planNotice;
    // The chapter file needed repairs or failed to load: the first brief panel says so on the hint line.
    bool levelLoadIssues = false;

    tGame(tAssets& gameAssets, tMusicDeck& musicDeck) : assets(gameAssets), music(musicDeck) {}
    tGame(const tGame&) = delete;
    tGame& operator=(const tGame&) = delete;

    // The player's settings, the volume sign and the ending.
    tSettings settings;
    tVolumeIndicator volumeIndicator;
    tEpilogue epilogue{assets.images.moru};

    // Chapter lifecycle and state machine (game/tGame.cpp).
    void init();
    void startLevel(const tLevelRef& newLevel);
    // Loads the chapter chosen in the selection and starts it; a chapter that cannot be played
    // stays in the selection, which says why.
    void openChosenChapter();
    void exitLevel();
    // The selection's chapter, kept in the settings so that a restart comes back to it.
    void rememberChapter();
    void reset();
    // The simulation side of a (re)start: empty log, undo off, slices and view rebuilt, cursor at 0.
    void startPlan();
    // The chapter's kept plan played back, after its opening conversation; an unusable one is set
    // aside and the plan stays empty.
    void restorePlan();
    // Retry: the plan emptied, in the kept file too.
    void clearPlan();
    bool feedDialog();
    void resumeNormal();
    void showBrief(bool full);
    // One frame: takes the frame's input, then acts by state.
    void update(const tFrameInput& frame);
    // Every change of state goes through here; a drag state shows its hint from the moment it starts.
    void changeState(int newState);
    void checkButtons();
    // The planning screen's pointer tracking, routes included while planning.
    void checkMouse(int x, int y);

    // The simulation as the screen sees it (game/GameSim.cpp): each passes on to `sim`, then shows
    // the plan's buttons and refreshes the map. An edit keeps the plan and says what it did; it
    // acts only on a route on the map at the cursor (a ghost too, for reopening).
    void setTime(float t);
    void createArrow(const tCityRef& from, const tCityRef& toward, tRouteType arrowType);
    void closeArrow(const tArrowRef& arrow);
    void removeArrow(const tArrowRef& arrow);
    void openArrow(const tArrowRef& arrow);
    void undoEvent();
    void redoEvent();

    // True, and said on the hint line, when the history holds as many edits as a plan may.
    bool historyFull();
    // After any change to the history or the cursor: the map brought up to date.
    void refreshMap();
    // An edit just made (recomputed): the plan saved, the buttons and map refreshed, `said` shown.
    void planChanged(const tText& said);

    // Music volume and mute (game/GameSound.cpp); a failed save returns 1 and changes nothing else.
    void loadSettings();
    // The screens' words and lettered images in `language` (game/tGame.cpp); chooseLanguage also
    // keeps the choice in the settings, as the title's language control does.
    void useLanguage(tLanguage language);
    void chooseLanguage(tLanguage language);
    bool saveSettings() const;
    void changeVolume(int steps);
    void toggleMute();

    // The ending (game/GameWorkbench.cpp).
    // The chapter's par: the fewest routes a winning plan needs (its hint routes); 0 when unknown.
    int par() const { return level ? static_cast<int>(level->hintRoutes.size()) : 0; }
    // The next hint step, shown over the map (and kept with the plan); the last one again once all
    // were asked for.
    void askHint();
    // The city's number in the chapter, from 1; 0 for none.
    int cityNumber(const tCityRef& city) const;
    // Marks the ending seen (the selection offers it from then on) and shows it.
    void startEpilogue();
    void updateEpilogue();

    // Drawing (game/GameView.cpp).
    void draw(tDrawLayer& g);
    // What the planning screen is handed to show this frame.
    tPlanningScreen::tShown shown() const;
};

