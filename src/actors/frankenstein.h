// The Frankenstein boss of level 9.
#pragma once

extern bool frankenaktiv;
extern float frankenx, frankeny;
extern int frankenindex;         // the boss's clock
extern int frankenindexcounter;  // its animation frame

void initfranken();
void frankenberechnung();
