// Map drawing helpers shared by cities, routes and the route being dragged.
#pragma once

void drawCross(float x, float y);
// The route image stretched from (x2, y2), its left end, to (x1, y1).
void drawArrow(float x1, float y1, float x2, float y2);
// Colour of a route carrying that type: 3 white, 1 our people, 2 the other people; else unchanged.
void applyArrowTypeColor(int arrowType);
double distanceToSegment(double ax, double ay, double bx, double by, double px, double py);
