// The planning screen's input, state by state: pointing, drawing a route from a city, holding a
// route, dragging the time bar, and the review after submitting.
#pragma once

struct tGame;

void updateNormal(tGame& game);
void updateDragging(tGame& game);
void updateDragArrow(tGame& game);
void updateDragTimebar(tGame& game);
void updateReview(tGame& game);
