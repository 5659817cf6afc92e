#include "actors/mine.h"

bool mineaktiv;
float minex, miney;
int mineindex;
int mineindexcounter;

void initmine() {}
void berechnemine() {}
