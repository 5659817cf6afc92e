// Wave enemies: bobbing small enemies that fire aimed shots.
#pragma once

const int GEGNER_SLOTS = 5;
extern float gegnerx[GEGNER_SLOTS], gegnery[GEGNER_SLOTS];
extern float gegnervelocity[GEGNER_SLOTS];
extern int gegnerindex[GEGNER_SLOTS];
extern int gegnerschild[GEGNER_SLOTS];
extern bool gegneraktiv[GEGNER_SLOTS];

void initgegner();
void berechnegegner();
