// The block wall of level 22.
#pragma once

// Slot 0 is the core, slots 1 to 28 the other blocks; slot 29 stays unused.
const int MAUER_SLOTS = 30;
extern float mauergegnerx[MAUER_SLOTS], mauergegnery[MAUER_SLOTS];
extern bool mauergegneraktiv[MAUER_SLOTS];
extern int mauergegnerschild[MAUER_SLOTS];
extern int mauergegnerindexcounter;  // frames since the spawn, while building up
extern bool maueristfertig;          // the build-up is complete

void initmauergegner(float cx, float cy);
void mauergegnerberechnung();
