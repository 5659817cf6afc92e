// The two drawing steps every screen repeats: a line of text, and the black fill.
#pragma once

#include <string>

#include "SDL.h"
#include "SDL_ttf.h"

#include "game/state.h"

// The longest text drawn: the rest of a longer one is cut off (it could only lie beyond
// the right edge of the screen).
const size_t TEXT_MAX = 1000;

// Puts the text (at most TEXT_MAX characters of it) into tempstring, renders it into ttftemp, draws it with its top-left
// corner at (x, y) on screen and frees it again: no rendered text outlives its line.
// An empty text renders to nothing and draws nothing.
void schreibetext(TTF_Font* schrift, const std::string& text, int x, int y,
                  SDL_Color farbe = textColor);

// Fills the whole screen with black: the first step of every screen's drawing.
void bildschirmschwarz();
