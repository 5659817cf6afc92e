// The block wall of level 22.
#pragma once

const int MAUER_SLOTS = 30;
extern float mauergegnerx[MAUER_SLOTS], mauergegnery[MAUER_SLOTS];
extern bool mauergegneraktiv[MAUER_SLOTS];

void initmauergegner(float cx, float cy);
void mauergegnerberechnung();
