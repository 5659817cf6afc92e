// Every image, tune, sound effect and font the game uses, loaded once at start-up.
#pragma once

#include "SDL.h"
#include "SDL_mixer.h"
#include "SDL_ttf.h"

// Music.
extern Mix_Music *bgm1, *bgm2, *bgm3, *bgm4, *bgm5, *bgm6, *bgm7, *bgm8, *bgm9, *bgm10;
extern Mix_Music* highscoresound;
extern Mix_Music* menuesound;
extern Mix_Music* gameoversound;
extern Mix_Music* infosound;
extern Mix_Music* gewonnensound;
extern Mix_Music* eingabesound;

// Images, in load order.
extern SDL_Surface* bmpschiff[10];
extern SDL_Surface* bmpschildanzeige;
extern SDL_Surface* bmpschussanzeige;
extern SDL_Surface* bmpschuss[10];
extern SDL_Surface* bmpmeteor[4];
extern SDL_Surface* bmpexplosion[4];
extern SDL_Surface* bmppartikel[5];
extern SDL_Surface* bmpcash[15];
extern SDL_Surface* bmpxschild[4];
extern SDL_Surface* bmpgegner;
extern SDL_Surface* bmpgegnerschuss[3];
extern SDL_Surface* bmpkillerei[15];
extern SDL_Surface* bmpgegner2[8];
extern SDL_Surface* bmppowerup;
extern SDL_Surface* bmpmine[15];
extern SDL_Surface* bmpminenschuss[3];
extern SDL_Surface* bmpschaedel;
extern SDL_Surface* bmpschaedelauge;
extern SDL_Surface* bmpschaedelteil;
extern SDL_Surface* bmpfrankenstein[15];
extern SDL_Surface* bmpgegnerschuss3[3];
extern SDL_Surface* bmpkristall1;
extern SDL_Surface* bmpdrachenteil1;
extern SDL_Surface* bmpdrachenschuss;
extern SDL_Surface* bmpquadrat;
extern SDL_Surface* bmptotenkopf[10];
extern SDL_Surface* bmptitel[10];
extern SDL_Surface* bmpstart;
extern SDL_Surface* bmphighscore;
extern SDL_Surface* bmpinfo;
extern SDL_Surface* bmpquit;
extern SDL_Surface* bmpgameovertitel;
extern SDL_Surface* bmpmaus;
extern SDL_Surface* bmpshop;
extern SDL_Surface* bmpbuttonok;
extern SDL_Surface* bmpbuttonexit;
extern SDL_Surface* bmpshopschuss[10];
extern SDL_Surface* bmpshopschiff[10];
extern SDL_Surface* bmpshopschild[10];
extern SDL_Surface* bmpshope[10];
extern SDL_Surface* bmpdragon;
extern SDL_Surface* bmpbuttonokeingabe;
extern SDL_Surface* bmppfeiloben;
extern SDL_Surface* bmppfeilunten;
extern SDL_Surface* bmpbackground;  // the only image replaced while the game runs
extern SDL_Surface* bmpschiffstatus;

// Sound effects.
extern Mix_Chunk* laser;
extern Mix_Chunk* blast;
extern Mix_Chunk* cashsound;

// One font file at three sizes.
extern TTF_Font* font;         // 9 points
extern TTF_Font* fontbig;      // 26 points
extern TTF_Font* fontanzeige;  // 12 points

// Where the font is looked for: the working directory.
extern const char* const FONT_FILE;

// Loads everything above, printing the two progress lines. A missing image, tune or
// sound leaves its handle null and the game goes on; only a font that cannot be opened
// makes it return false (every screen needs text), after saying so on standard error.
bool load_files();

// Frees every image load_files loaded (the shutdown routine uses it).
void free_images();
