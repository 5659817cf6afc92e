// The final dragon of level 26.
#pragma once

extern bool dragonaktiv;
extern float dragonx, dragony;
// The clock: 0 rising, 1 to 80 the step of the loop, 90 to 120 the death sequence.
extern int dragonindex;
extern int dragonschild;  // 300 at the spawn

void initdragon();
void berechnedragon();
