// The ship's two weapons: the spread gun's shots and the front shield.
#pragma once

const int SCHUSS_SLOTS = 60;
extern float schussx[SCHUSS_SLOTS], schussy[SCHUSS_SLOTS];  // the shot point
extern int schussindex[SCHUSS_SLOTS];                        // pattern 1 to 5
extern bool schussaktiv[SCHUSS_SLOTS];

extern bool schildaktiv;
extern float schildx, schildy;
extern int schildindex;

void schussinit();
void schussberechnung();
void xschildberechnung();
