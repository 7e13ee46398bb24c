// The planning screen: the map with its cities and routes, the time bar, the population panel, the
// buttons under the map and the pinned city's plot. It owns everything the player points at and
// holds (hover, selection, the route type chosen, the pinned city, a drag's start); the chapter and
// its history stay the game's, and are handed in to be shown.
#pragma once
#include <optional>
#include "game/OptionsScreen.h"
#include "game/Screen.h"
#include "game/tPolledInput.h"
#include "model/tLevel.h"
#include "sim/Simulation.h"
#include "ui/LineBreak.h"
#include "ui/MapView.h"
#include "ui/PlanStrip.h"
#include "ui/Paint.h"
#include "ui/tButton.h"
#include "ui/tCityInfo.h"
#include "ui/tPopulationPlot.h"
#include "ui/tTimebar.h"

struct tPlanningScreen final : tScreen {
    explicit tPlanningScreen(const tAssets& assets);
    // The buttons' images in the assets' language (after the title's language control).
    void relabel() override;
    // Everything put where the layout says; the desktop's until told.
    void useLayout(const layout::tLayout& chosen) override;
    const layout::tLayout* at = &layout::kDesktop;
    // The city's hit square in the layout in use.
    bool cityHit(const tCity& city, int x, int y) const;

    const tAssets& assets;
    // The map's view: what the pointer rests on and where routes are drawn.
    tMapView map{assets};
    tCityRef selectedCity;
    tArrowRef selectedArrow;
    tButtonRef selectedButton;
    // A drag that began on a city starts its route there.
    tCityRef startCity;
    tCityRef pinnedCity;
    tRouteType currentArrowType = tRouteType::BOTH;
    // Frames the review holds at the present before the closing conversation.
    int delayTime = 0;
    // The submitted plan's routes, counted once when it is submitted, for the review.
    int reviewRoutes = 0;
    tTimebar timebar;
    // Every route of the plan on the time line, under the bar; the route whose lane the pointer rests on.
    tPlanStrip strip;
    const tArrow* stripRoute = nullptr;
    // Play without a pointer: what has the keyboard's focus (shown once a key moved it, until the
    // pointer moves), the city a route drawn by keys starts from, and the route chosen by keys.
    struct tKeyFocus {
        enum tKind { CITY, BUTTON, TIMEBAR } kind = CITY;
        tCityRef city;
        tButtonRef button;
    };
    std::optional<tKeyFocus> keyFocus;
    tCityRef keyStart;
    tArrowRef keyRoute;
    int keyPointerX = -1, keyPointerY = -1;
    // On a touch screen: the city tapped first, which the next tap on another city draws a route from.
    tCityRef tapStart;
    // The routes not yet open at the cursor that open further into the past: drawn faintly, with
    // when they open.
    tList<const tArrow> laterRoutes;
    // Those and the closed routes' ghosts.
    tList<const tArrow> faintRoutes;
    tCityInfo cityInfo;
    tPopulationPlot plot;
    tButtonRef buttonSubmit = std::make_shared<tButton>();
    tButtonRef buttonSys = std::make_shared<tButton>();
    tButtonRef buttonUndo = std::make_shared<tButton>();
    tButtonRef buttonRedo = std::make_shared<tButton>();
    tButtonRef buttonArrowBoth = std::make_shared<tButton>();
    tButtonRef buttonArrowOur = std::make_shared<tButton>();
    tButtonRef buttonArrowOther = std::make_shared<tButton>();
    tList<tButton> buttons;
    // What the last edit did and how to take it back, on the hint line for a while.
    tText editNote;
    int editNoteFrames = 0;
    // Frames the time bar's readout still shows after [ or ] stepped the cursor.
    int stepReadoutFrames = 0;
    // The hint asked for last, over the top of the map for a while.
    tText hintNote;
    int hintNoteFrames = 0;
    tWrapCache hintNoteLines;
    // The control that reads the opening conversation again, beside the people buttons.
    tTextControl readAgain{layout::kReadAgainControl, N_("对话")};
    // The control that skips the review's sweep.
    tTextControl skipReview{layout::kReviewSkipControl, N_("跳过")};
    tTextControl copyReviewCode{layout::kReviewCopyControl, N_("复制代码")};
    tTextControl reviewPicture{layout::kReviewPictureControl, N_("存动图")};
    // The point of trackPointer's previous call; forgotten so that the next call looks again.
    int lastMouseX = 0, lastMouseY = 0;
    bool lastMouseValid = false;
    // Drawn for a plan's picture (game/PlanPicture.h): the cursor's readout shown, no controls.
    bool picture = false;

    // A chapter begins: nothing selected, hovered or pinned, the route types it offers, the first
    // of them chosen.
    void enterChapter(const tLevel* level);
    // What the pointer at (x, y) rests on: a button, a city, else (when `routes`) the first open
    // route under it, or a lane of the strip. A still pointer keeps its selections and costs nothing.
    void trackPointer(int x, int y, const tLevel* level, const tList<const tArrow>& open, bool routes);
    // The route lit on the map and in the strip: the one pointed at on either.
    const tArrow* litRoute() const { return selectedArrow ? selectedArrow.get() : stripRoute; }
    // After any change of the history or the cursor: no stale hover marks, opposite routes side by
    // side, and what the pointer rests on found again before the next press acts.
    void refresh(const Simulation& sim);
    // Submit shown while every target holds, undo and redo while there is something to take back or put back.
    void showPlanButtons(const Simulation& sim, bool hasChapter);
    void say(const tText& note);
    void showHint(const tText& note);
    // Pins a city clicked without dragging; the pinned city again unpins it.
    void togglePin(const tCityRef& city) { pinnedCity = pinnedCity == city ? nullptr : city; }

    // What the screen shows and how, beyond its own state.
    struct tShown {
        const tLevel* level;
        const Simulation& sim;
        float pointerX, pointerY;
        bool dragging, grabbing;  // a route being drawn from a city, or a route held
        bool readout;             // the time bar's readout in words
        std::size_t hintGhosts;   // how many of the chapter's hint routes show as ghosts
    };
    // The keyboard's part of the planning state (game/PlanningKeys.cpp).
    void updateKeys(tPolledInput& input, const tGame& game, tRequests& out);
    void drawKeyFocus(tDrawLayer& g) const;
    // The map: cities, famines, ghosts, routes, the rubber band of a drag, names, the pinned plot.
    void drawMap(tDrawLayer& g, const tShown& shown) const;
    // Under and around the map: frame lines, time bar, grid, population panel, buttons.
    void drawPanels(tDrawLayer& g, const tShown& shown) const;
    // The hint asked for last, on a solid plate over the top of the map.
    void drawHintNote(tDrawLayer& g, const tLevel& level) const;
    // What the screen shows of the game this frame.
    tShown shownFor(const tGame& game) const;

    // The screen of the five planning states: pointing, drawing a route from a city, holding a
    // route, dragging the time bar, and the review after submitting (game/PlanningInput.cpp).
    void update(tPolledInput& input, const tGame& game, tRequests& out) override;
    // The map with routes, famines and the route being dragged, the panels, the target count.
    void draw(tDrawLayer& g, const tGame& game) const override;
};

// The map and famine frame lines, always under the rest.
void drawFrameLines(tDrawLayer& g, const tPalette& colors, const layout::tLayout& at = layout::kDesktop);
