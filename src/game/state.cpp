#include "game/state.h"

SDL_Surface* screen = nullptr;

bool menueaktiv = false;
bool infoaktiv = false;
bool highscoreaktiv = false;
bool eingabeaktiv = false;
bool gameoveraktiv = false;
bool shopaktiv = false;
bool gewonnen = false;

bool hoch = false;
bool runter = false;
bool rechts = false;
bool links = false;
bool feuer = false;

double xpos = 160.0;
double ypos = 120.0;

int punkte = 0;
int geldbeutel = 0;
float schild = 100.0f;
int leben = 0;  // start-up sets 5 before anything reads it
float schusslevel = 1.0f;
float schildlevel = 1.0f;
float schussenergie = 1000.0f;
int level = 1;
int levelindexcounter = 0;

float mitteschiffx = 16.0f;
float mitteschiffy = 7.0f;
float x = 320.0f;
int schiffw = 32;
int schiffh = 15;

SDL_Color textColor = {125, 125, 255, 0};
SDL_Color textColornextwave = {255, 0, 0, 0};

SDL_Surface* ttftemp = nullptr;
int hp1 = 0, hp2 = 0, hp3 = 0, hp4 = 0, hp5 = 0, hp6 = 0, hp7 = 0;

// The text objects are defined in this one unit so that they are built in this order
// before main runs, and torn down in the reverse order after it returns.
std::string tempstring;
std::string hsname[32];
std::string hn1, hn2, hn3, hn4, hn5, hn6, hn7;
std::string neuername;
std::stringstream strgeldbeutel(std::ios::in | std::ios::out);
std::stringstream shoptext(std::ios::in | std::ios::out);
std::stringstream strschild(std::ios::in | std::ios::out);
std::stringstream strcash(std::ios::in | std::ios::out);
std::stringstream strpunkte(std::ios::in | std::ios::out);
std::stringstream strlevel(std::ios::in | std::ios::out);
std::stringstream strschusslevel(std::ios::in | std::ios::out);
std::stringstream strleben(std::ios::in | std::ios::out);
std::stringstream strnextwave(std::ios::in | std::ios::out);
