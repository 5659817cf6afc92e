#include "actors/waves.h"

float gegnerx[GEGNER_SLOTS], gegnery[GEGNER_SLOTS];
float gegnervelocity[GEGNER_SLOTS];
int gegnerindex[GEGNER_SLOTS];
int gegnerschild[GEGNER_SLOTS];
bool gegneraktiv[GEGNER_SLOTS];

void initgegner() {}
void berechnegegner() {}
