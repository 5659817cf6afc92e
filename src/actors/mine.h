// The mine: a scripted single enemy that fires rings of shots.
#pragma once

extern bool mineaktiv;
extern float minex, miney;
extern int mineschild;
extern int mineindex;
extern int mineindexcounter;  // script clock: 1..55 in, 56..89 rest, 90..294 one lap

void initmine();
void berechnemine();
