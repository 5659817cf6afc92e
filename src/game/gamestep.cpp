#include "game/gamestep.h"

int schiffindex = 0;
SDL_Surface *ttfpunkte, *ttfcash, *ttfschild, *ttflevel, *ttfschusslevel, *ttfleben;

void berechnungen() {}
void berechneindexe() {}
void berechneschiffstatus() {}
