// Shared globals of the whole game: screen and input flags, player state, start values,
// the video surface and the global text objects. Everything the screens and the actors
// pass between each other lives here.
#pragma once

#include <sstream>
#include <string>

#include "SDL.h"

// Fixed video mode and frame rate.
const int FRAMES_PER_SECOND = 20;
const int SCREEN_WIDTH = 320;
const int SCREEN_HEIGHT = 240;
const int SCREEN_BPP = 16;

// The display surface: target of every blit, presented once per frame.
extern SDL_Surface* screen;

// Screen flags; the game runs while none is set.
extern bool menueaktiv;
extern bool infoaktiv;
extern bool highscoreaktiv;
extern bool eingabeaktiv;   // name entry
extern bool gameoveraktiv;
extern bool shopaktiv;
extern bool gewonnen;       // victory screen

// Input flags: the keys held at this moment.
extern bool hoch;
extern bool runter;
extern bool rechts;
extern bool links;
extern bool feuer;

// Ship position in the game, pointer position on the screens with buttons.
extern double xpos;
extern double ypos;

// Player state.
extern int punkte;          // score
extern int geldbeutel;      // cash
extern float schild;        // shield points, 100 when full
extern int leben;           // extra lives
extern float schusslevel;
extern float schildlevel;
extern float schussenergie;
extern int level;           // 1 to 26
extern int levelindexcounter;  // game frames since the level began

// Gun point offset from the ship's corner, and the right edge of the field.
extern float mitteschiffx;
extern float mitteschiffy;
extern float x;
extern int schiffw;
extern int schiffh;

extern SDL_Color textColor;
extern SDL_Color textColornextwave;

// Text scratch: fixed captions go through tempstring, rendered texts through ttftemp.
extern std::string tempstring;
extern SDL_Surface* ttftemp;

// Highscore table (place 1 is the best) and the name-entry alphabet.
extern std::string hsname[32];
extern std::string hn1, hn2, hn3, hn4, hn5, hn6, hn7;
extern int hp1, hp2, hp3, hp4, hp5, hp6, hp7;
extern std::string neuername;

// Streams the numbered texts are built in.
extern std::stringstream strgeldbeutel;
extern std::stringstream shoptext;
extern std::stringstream strschild, strcash, strpunkte, strlevel, strschusslevel, strleben;
extern std::stringstream strnextwave;
