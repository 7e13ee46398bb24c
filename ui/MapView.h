// Map drawing helpers shared by cities, routes and the route being dragged.
#pragma once
#include "model/tArrow.h"
#include "model/tCity.h"
#include "model/tList.h"

void drawCross(float x, float y);
// The route image stretched from (x2, y2), its left end, to (x1, y1).
void drawArrow(float x1, float y1, float x2, float y2);
// Colour of a route carrying that type: 3 white, 1 our people, 2 the other people; else unchanged.
void applyArrowTypeColor(int arrowType);
double distanceToSegment(double ax, double ay, double bx, double by, double px, double py);

// The routes of `all` closed at or before `time`, which `open` (the routes in force there) no longer
// holds, less those whose two cities an open route joins in the same direction: drawn faintly, so a
// closed route stays findable on the map.
tList<tArrow> ghostRoutes(const tList<tArrow>& all, const tList<tArrow>& open, float time);
void drawGhostRoute(const tArrow& route);
// Routes on the map whose reverse is on it too (open or a ghost) move aside, each to its right as
// it points, so neither hides the other; every other route runs straight between its cities.
void spreadOppositeRoutes(const tList<tArrow>& open, const tList<tArrow>& ghosts);

// A city's name on a dark plate, drawn after every square so no outline crosses it.
void drawCityName(const tCity& city);
