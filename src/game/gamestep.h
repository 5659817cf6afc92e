// One frame of play, with the ship's animation, the level clock and the life check.
#pragma once

#include "SDL.h"

extern int schiffindex;  // the ship's animation frame, 0 to 9
// The six heads-up texts of this frame; the world drawing of the same frame frees them.
extern SDL_Surface *ttfpunkte, *ttfcash, *ttfschild, *ttflevel, *ttfschusslevel, *ttfleben;

// One game frame: shots, ship, level script, every actor update, heads-up texts.
void berechnungen();
// Ship animation one frame on, then the level clock one step on.
void berechneindexe();
// A shield below 0 costs a life and refills; fewer than 0 lives is game over.
void berechneschiffstatus();
