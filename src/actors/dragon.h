// The final dragon of level 26.
#pragma once

extern bool dragonaktiv;
extern float dragonx, dragony;
extern int dragonindex;

void initdragon();
void berechnedragon();
