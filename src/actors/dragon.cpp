#include "actors/dragon.h"

bool dragonaktiv;
float dragonx, dragony;
int dragonindex;

void initdragon() {}
void berechnedragon() {}
