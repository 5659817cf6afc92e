// The skull boss of level 19, its eye and the eye worm.
#pragma once

extern bool schaedelaktiv;
extern float schaedelx, schaedely;
extern int schaedelindex;

extern bool schaedelaugeaktiv;
extern float augex, augey;

const int AUGENWURM_SLOTS = 60;
extern float schaedelaugenwurmx[AUGENWURM_SLOTS], schaedelaugenwurmy[AUGENWURM_SLOTS];
extern bool schaedelaugenwurmaktiv[AUGENWURM_SLOTS];

void initschaedel();
void berechneschaedel();
