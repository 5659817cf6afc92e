// The meteor stream of every level.
#pragma once

const int METEOR_SLOTS = 30;
extern float meteorx[METEOR_SLOTS], meteory[METEOR_SLOTS];
extern int meteorvelocity[METEOR_SLOTS];
extern int meteorindex[METEOR_SLOTS];
extern bool meteoraktiv[METEOR_SLOTS];
extern int meteorcashcounter;

void meteorinit();
void meteorberechnung();
