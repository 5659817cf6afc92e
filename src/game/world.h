// Drawing of play: background, caption, every actor, ship and heads-up display.
#pragma once

#include "SDL.h"

// The "NEXT WAVE..." caption, rendered and freed within one drawing.
extern SDL_Surface* ttfnextwave;

// Draws the world the game step left, then frees the step's six heads-up texts.
void weltzeichnen();
