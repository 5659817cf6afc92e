#include "actors/enemyshots.h"

float gegnerschussx[GEGNERSCHUSS_SLOTS], gegnerschussy[GEGNERSCHUSS_SLOTS];
float gegnerschussrichtungx[GEGNERSCHUSS_SLOTS], gegnerschussrichtungy[GEGNERSCHUSS_SLOTS];
int gegnerschussindex[GEGNERSCHUSS_SLOTS];
bool gegnerschussaktiv[GEGNERSCHUSS_SLOTS];
float gegnerschussx3[GEGNERSCHUSS_SLOTS], gegnerschussy3[GEGNERSCHUSS_SLOTS];
float gegnerschussrichtungx3[GEGNERSCHUSS_SLOTS], gegnerschussrichtungy3[GEGNERSCHUSS_SLOTS];
int gegnerschussindex3[GEGNERSCHUSS_SLOTS];
bool gegnerschussaktiv3[GEGNERSCHUSS_SLOTS];
float minenschussx[MINENSCHUSS_SLOTS], minenschussy[MINENSCHUSS_SLOTS];
float minenschussxv[MINENSCHUSS_SLOTS], minenschussyv[MINENSCHUSS_SLOTS];
int minenschussindex[MINENSCHUSS_SLOTS];
bool minenschussaktiv[MINENSCHUSS_SLOTS];
int minenschusscounter;

void initgegnerschuss(float, float) {}
void initgegnerschuss3(float, float) {}
void initminenschuss(float, float) {}
void gegnerschussberechnung() {}
void gegnerschussberechnung3() {}
void minenschussberechnung() {}
