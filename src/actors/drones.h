// Homing drones: step toward the ship in one of eight directions.
#pragma once

const int GEGNER2_SLOTS = 5;
extern float gegner2x[GEGNER2_SLOTS], gegner2y[GEGNER2_SLOTS];
extern float gegner2velocity[GEGNER2_SLOTS];  // step per axis, 1 or 2
extern int gegner2schild[GEGNER2_SLOTS];
extern int gegner2richtung[GEGNER2_SLOTS];  // last step's direction, also the image
extern bool gegner2aktiv[GEGNER2_SLOTS];

void initgegner2();
// One step of slot i toward the ship's corner.
void berechnerichtunggegner2(int i);
void berechnegegner2();
