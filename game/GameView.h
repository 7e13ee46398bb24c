// The composition of each screen, drawn by state through the state table.
#pragma once
#include "platform/api/DrawLayer.h"

struct tGame;

void drawTitleScreen(tGame& game, tDrawLayer& g);
void drawSelectionScreen(tGame& game, tDrawLayer& g);
// The planning screen without the map during a conversation, with the two dialogue boxes over it.
void drawConversationScreen(tGame& game, tDrawLayer& g);
// The map with routes, famines and the route being dragged, under the planning screen.
void drawPlanningScreen(tGame& game, tDrawLayer& g);
void drawBriefScreen(tGame& game, tDrawLayer& g);
void drawEpilogueScreen(tGame& game, tDrawLayer& g);
