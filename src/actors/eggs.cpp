#include "actors/eggs.h"

float killereix[KILLEREI_SLOTS], killereiy[KILLEREI_SLOTS];
int killereiindex[KILLEREI_SLOTS];
bool killereiaktiv[KILLEREI_SLOTS];

void initkillerei(float, float, int) {}
void berechnekillerei() {}
