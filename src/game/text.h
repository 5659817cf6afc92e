// The two drawing steps every screen repeats: a line of text, and the black fill.
#pragma once

#include <string>

#include "SDL.h"
#include "SDL_ttf.h"

#include "game/state.h"

// Puts the text into tempstring, renders it into ttftemp, draws it with its top-left
// corner at (x, y) on screen and frees it again: no rendered text outlives its line.
// An empty text renders to nothing and draws nothing.
void schreibetext(TTF_Font* schrift, const std::string& text, int x, int y,
                  SDL_Color farbe = textColor);

// Fills the whole screen with black: the first step of every screen's drawing.
void bildschirmschwarz();
