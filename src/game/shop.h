// The shop between boss levels: input and drawing in one block.
#pragma once

#include "SDL.h"

// The selected item, 1 to 6, or 0 for none. Kept from one shop stop to the next.
extern int itemnr;
// Frame of the cash animation (0..14) and of the four item icons (0..9).
extern int shopindex;
extern int shopindexkugeln;
// The rendered message line, freed in the frame that drew it.
extern SDL_Surface* ttfshoptext;

// The shot level cannot be bought past this.
const float SCHUSSLEVEL_MAX = 9.0f;

void shopblock();
