// The composition of each screen, drawn by state through the state table.
#pragma once

struct tGame;

void drawTitleScreen(tGame& game);
void drawSelectionScreen(tGame& game);
// The planning screen without the map during a conversation, with the two dialogue boxes over it.
void drawConversationScreen(tGame& game);
// The map with routes, famines and the route being dragged, under the planning screen.
void drawPlanningScreen(tGame& game);
void drawBriefScreen(tGame& game);
// The map and famine frame lines, always under the rest.
void drawFrameLines();
