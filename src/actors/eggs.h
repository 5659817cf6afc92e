// Killer eggs: fly in, circle a diamond, fire; only their weak spot takes hits.
#pragma once

const int KILLEREI_SLOTS = 5;
extern float killereix[KILLEREI_SLOTS], killereiy[KILLEREI_SLOTS];
extern float killereizielx[KILLEREI_SLOTS];        // column where the entry ends
extern bool killereipositionwahr[KILLEREI_SLOTS];  // arrived: circles, fires, can be hit
extern int killereischild[KILLEREI_SLOTS];
extern int killereiindex[KILLEREI_SLOTS];          // animation frame and firing clock
extern int killereiindexcounter[KILLEREI_SLOTS];   // diamond clock, kept by the slot
extern bool killereiaktiv[KILLEREI_SLOTS];

void initkillerei(float zielx, float y, int hitpoints);
void berechnekillerei();
