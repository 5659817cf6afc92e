#include "actors/wall.h"

float mauergegnerx[MAUER_SLOTS], mauergegnery[MAUER_SLOTS];
bool mauergegneraktiv[MAUER_SLOTS];

void initmauergegner(float, float) {}
void mauergegnerberechnung() {}
