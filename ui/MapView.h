// The map: cities with their population squares, famine marks, routes, and what the pointer rests
// on. The chapter's records are only read; everything the screen adds to them lives here.
#pragma once
#include <functional>
#include <span>
#include <utility>
#include <vector>
#include "model/tArrow.h"
#include "model/tCity.h"
#include "model/tList.h"
#include "ui/Layout.h"
#include "ui/Paint.h"

class Simulation;

double distanceToSegment(double ax, double ay, double bx, double by, double px, double py);
// Colour of a route carrying that type: both peoples' colour, else the people's own.
void applyArrowTypeColor(tDrawLayer& g, const tPalette& colors, tRouteType arrowType);
// The route image stretched from (x2, y2), its left end, to (x1, y1).
void drawArrow(tDrawLayer& g, const tImages& images, float x1, float y1, float x2, float y2);
// A route of one people carries that people's mark on its middle, so the map reads without its
// colours; one of both peoples carries none. Leaves light blending and full alpha on.
void drawRouteMark(tDrawLayer& g, const tPalette& colors, tRouteType arrowType, float x1, float y1, float x2, float y2,
                   float alpha);

// The routes of `all` closed at or before `time` (by `endTime`), which `open` (the routes in force
// there) no longer holds, less those whose two cities an open route joins in the same direction:
// drawn faintly, so a closed route stays findable on the map.
tList<const tArrow> ghostRoutes(const tList<const tArrow>& all, const tList<const tArrow>& open, float time,
                                const std::function<float(const tArrow&)>& endTime);
// The same for the simulation's routes at its cursor.
tList<const tArrow> ghostRoutes(const Simulation& sim);

// The planning screen's view of the map.
class tMapView {
public:
    explicit tMapView(const tAssets& assets) : assets_(&assets) {}

    // After any change of the history or the cursor: routes on the map whose reverse is on it too
    // (open or a ghost) move aside, each to its right as it points, so neither hides the other;
    // every other route runs straight between its cities. No route stays hovered.
    void spreadOppositeRoutes(const tList<const tArrow>& open, const tList<const tArrow>& ghosts);
    // How far a route is drawn and picked off the line between its cities.
    std::pair<float, float> shiftOf(const tArrow& route) const;
    double distanceTo(const tArrow& route, int px, int py) const;
    bool routeAt(const tArrow& route, int px, int py) const { return distanceTo(route, px, py) <= 10.0; }

    // What the pointer rests on, marked when drawn.
    const tCity* hoveredCity = nullptr;
    const tArrow* hoveredRoute = nullptr;
    void clearHover() { hoveredCity = nullptr, hoveredRoute = nullptr; }

    // A city's mark and its two peoples' squares, with the city's population at the slice shown.
    void drawCity(tDrawLayer& g, const tCity& city, const tPopulation& population) const;
    void drawFamine(tDrawLayer& g, const tCity& city) const;
    // A hovered route shows whether the pointer (px, py) is still on it.
    void drawRoute(tDrawLayer& g, const tArrow& route, int px, int py) const;
    void drawGhostRoute(tDrawLayer& g, const tArrow& route) const;
    // A route that opens further into the past than the cursor: faint, with `opens`, the time it
    // opens in words, on a plate along it clear of `avoid` (the cities and their names) where it can
    // be. The plate's place, for the next to avoid.
    layout::tRect drawLaterRoute(tDrawLayer& g, const tArrow& route, const tText& opens, std::span<const layout::tRect> avoid) const;
    // A route pointed at elsewhere (its lane in the plan strip), marked whether open or not.
    void drawLitRoute(tDrawLayer& g, const tArrow& route) const;
    // A city's name on a dark plate, drawn after every square so no outline crosses it.
    void drawCityName(tDrawLayer& g, const tCity& city) const;

private:
    const tAssets* assets_;
    std::vector<std::pair<const tArrow*, std::pair<float, float>>> shifts_;  // sorted by route
};
