// Screen composition: the map of the current state, then the user-interface layer in a fixed order.
#include <array>
#include "app/Shared.h"
#include "game/tGame.h"
#include "ui/MapView.h"

void drawFrameLines() {
    applyColor(colorTeal);
    gfx().setAlpha(0.6f);
    gfx().setBlend(tBlend::LIGHT);
    gfx().setLineWidth(1.0f);
    static constexpr float lines[][4] = {
        {20, 0, 20, 336},   {620, 0, 620, 480},   {0, 336, 184, 336}, {184, 336, 184, 440},
        {184, 364, 620, 364}, {0, 440, 620, 440}, {0, 445, 620, 445},
    };
    for (const auto& l : lines) gfx().drawLine(l[0], l[1], l[2], l[3], true);
    for (float top : {360.0f, 385.0f, 410.0f}) drawFrame(-1.0f, top, 20.0f, 15.0f);
}

int tGame::draw() {
    gfx().setBlend(tBlend::LIGHT);
    switch (state) {
    case TERMINATE:
        return 0;
    case SELECTLEVEL:
        return levelSelector.draw();
    case TITLEMENU:
        return title.draw();
    case INTRO:
    case OUTRO:
        return drawUI();  // no map during conversations
    case EPILOGUE:
        epilogue.draw();
        return hint.draw();
    default:
        break;
    }
    if (!level) return drawUI();

    const int slice = static_cast<int>(CurrentTime * 200.0f);
    for (const auto& city : level->cities)
        if (city) city->draw(slice);
    for (const auto& famine : currentFamines)
        if (auto city = level->city(famine->cityId)) city->drawFamine();
    for (const auto& ghost : ghostRoutes(allArrows, currentArrows, CurrentTime)) drawGhostRoute(*ghost);
    for (const auto& arrow : currentArrows) arrow->draw();
    if (state == DRAGGING && startCity) {
        // The rubber band points from the start city to the pointer.
        applyArrowTypeColor(currentArrowType);
        gfx().setAlpha(1.0f);
        drawArrow(startCity->x, startCity->y, shared.pointerX, shared.pointerY);
    }
    // Names last: no square, famine or route is drawn over them.
    for (const auto& city : level->cities)
        if (city) drawCityName(*city);
    if (const int number = cityNumber(pinnedCity)) {
        tPopulationPlot::drawPinMark(*pinnedCity);
        std::array<tPopulation, kSliceCount> history{};
        for (int i = 0; i < kSliceCount; ++i)
            if (pinnedCity->populations[i]) history[i] = *pinnedCity->populations[i];
        // Faint while a route is being drawn or grabbed, when the cities beneath matter most.
        plot.draw(*level, number, history, timebar, CurrentTime, shared.pointerX, shared.pointerY,
                  state == DRAGGING || state == DRAGARROW);
    }
    return drawUI();
}

int tGame::drawUI() {
    gfx().beginStaticLayer();
    drawFrameLines();
    gfx().endStaticLayer();
    timebar.draw();

    gfx().setBlend(tBlend::LIGHT);
    gfx().setAlpha(0.2f);
    applyColor(colorWhite);
    gfx().beginStaticLayer();
    gfx().tileImage(shared.images.grid, 0.0f, 0.0f, 0);
    gfx().endStaticLayer();

    // The city under the pointer, else the pinned one, else the whole area.
    if (selectedCity) cityInfo.drawCity(selectedCity, CurrentTime);
    else if (pinnedCity) cityInfo.drawCity(pinnedCity, CurrentTime);
    else cityInfo.drawAll(*this);

    // The chosen route type always shows hovered; pointer tracking clears it when it next recomputes.
    if (currentArrowType == 3) buttonArrowBoth->mouseover = 1;
    else if (currentArrowType == 1) buttonArrowOur->mouseover = 1;
    else if (currentArrowType == 2) buttonArrowOther->mouseover = 1;
    for (const auto& button : buttons)
        if (button->visible) button->draw();
    if (state == NORMAL || state == DRAGGING || state == DRAGARROW || state == DRAGTIMEBAR || state == BRIEFPANEL)
        drawTargetCount(*this);

    if (state == INTRO || state == OUTRO) {
        applyColor(colorBlack);
        gfx().setBlend(tBlend::ALPHA);
        gfx().setAlpha(0.6f);
        gfx().drawRect(0.0f, 0.0f, 640.0f, 480.0f);
        dialogVesk.draw();
        dialogMoru.draw();
    } else if (state == BRIEFPANEL) {
        brief.draw();
    }
    hint.draw();
    return 0;
}
