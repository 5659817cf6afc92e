// Enemy projectiles: aimed shots, second aimed shots and the mine's ring shots.
#pragma once

// Capacity of each aimed-shot pool; one index addresses the same shot across all arrays of its
// pool.
const int GEGNERSCHUSS_SLOTS = 10;
extern float gegnerschussx[GEGNERSCHUSS_SLOTS], gegnerschussy[GEGNERSCHUSS_SLOTS];
extern float gegnerschussrichtungx[GEGNERSCHUSS_SLOTS], gegnerschussrichtungy[GEGNERSCHUSS_SLOTS];
extern int gegnerschussindex[GEGNERSCHUSS_SLOTS];
extern bool gegnerschussaktiv[GEGNERSCHUSS_SLOTS];

// Stored apart from the pool above, so each kind of aimed shot has ten slots of its own.
extern float gegnerschussx3[GEGNERSCHUSS_SLOTS], gegnerschussy3[GEGNERSCHUSS_SLOTS];
extern float gegnerschussrichtungx3[GEGNERSCHUSS_SLOTS], gegnerschussrichtungy3[GEGNERSCHUSS_SLOTS];
extern int gegnerschussindex3[GEGNERSCHUSS_SLOTS];
extern bool gegnerschussaktiv3[GEGNERSCHUSS_SLOTS];

const int MINENSCHUSS_SLOTS = 60;
extern float minenschussx[MINENSCHUSS_SLOTS], minenschussy[MINENSCHUSS_SLOTS];
extern float minenschussxv[MINENSCHUSS_SLOTS], minenschussyv[MINENSCHUSS_SLOTS];
extern int minenschussindex[MINENSCHUSS_SLOTS];
extern bool minenschussaktiv[MINENSCHUSS_SLOTS];
extern int minenschusscounter;

// Callers pass a spawn point and get no result, so the call does not tell them whether a shot went
// out.
void initgegnerschuss(float x, float y);
void initgegnerschuss3(float x, float y);
void initminenschuss(float x, float y);
void gegnerschussberechnung();
void gegnerschussberechnung3();
void minenschussberechnung();
