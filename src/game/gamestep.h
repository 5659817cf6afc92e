// One frame of play, with the ship's animation, the level clock and the life check.
#pragma once

#include "SDL.h"

extern int schiffindex;
extern SDL_Surface *ttfpunkte, *ttfcash, *ttfschild, *ttflevel, *ttfschusslevel, *ttfleben;

void berechnungen();
void berechneindexe();
void berechneschiffstatus();
