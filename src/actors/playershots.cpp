#include "actors/playershots.h"

float schussx[SCHUSS_SLOTS], schussy[SCHUSS_SLOTS];
int schussindex[SCHUSS_SLOTS];
bool schussaktiv[SCHUSS_SLOTS];
bool schildaktiv;
float schildx, schildy;
int schildindex;

void schussinit() {}
void schussberechnung() {}
void xschildberechnung() {}
