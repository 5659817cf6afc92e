#include "actors/skull.h"

bool schaedelaktiv;
float schaedelx, schaedely;
int schaedelindex;
bool schaedelaugeaktiv;
float augex, augey;
float schaedelaugenwurmx[AUGENWURM_SLOTS], schaedelaugenwurmy[AUGENWURM_SLOTS];
bool schaedelaugenwurmaktiv[AUGENWURM_SLOTS];

void initschaedel() {}
void berechneschaedel() {}
