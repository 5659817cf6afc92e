#include "actors/meteors.h"

float meteorx[METEOR_SLOTS], meteory[METEOR_SLOTS];
int meteorvelocity[METEOR_SLOTS];
int meteorindex[METEOR_SLOTS];
bool meteoraktiv[METEOR_SLOTS];
int meteorcashcounter;

void meteorinit() {}
void meteorberechnung() {}
