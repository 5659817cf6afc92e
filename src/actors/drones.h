// Homing drones: step toward the ship in one of eight directions.
#pragma once

const int GEGNER2_SLOTS = 5;
extern float gegner2x[GEGNER2_SLOTS], gegner2y[GEGNER2_SLOTS];
extern int gegner2richtung[GEGNER2_SLOTS];  // last step's direction, also the image
extern bool gegner2aktiv[GEGNER2_SLOTS];

void initgegner2();
void berechnegegner2();
