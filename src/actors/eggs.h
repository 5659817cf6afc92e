// Killer eggs: fly in, circle a diamond, fire; only their weak spot takes hits.
#pragma once

const int KILLEREI_SLOTS = 5;
extern float killereix[KILLEREI_SLOTS], killereiy[KILLEREI_SLOTS];
extern int killereiindex[KILLEREI_SLOTS];
extern bool killereiaktiv[KILLEREI_SLOTS];

void initkillerei(float zielx, float y, int hitpoints);
void berechnekillerei();
