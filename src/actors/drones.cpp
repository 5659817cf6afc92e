#include "actors/drones.h"

float gegner2x[GEGNER2_SLOTS], gegner2y[GEGNER2_SLOTS];
int gegner2richtung[GEGNER2_SLOTS];
bool gegner2aktiv[GEGNER2_SLOTS];

void initgegner2() {}
void berechnegegner2() {}
