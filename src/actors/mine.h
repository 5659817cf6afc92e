// The mine: a scripted single enemy that fires rings of shots.
#pragma once

extern bool mineaktiv;
extern float minex, miney;
extern int mineindex;
extern int mineindexcounter;

void initmine();
void berechnemine();
