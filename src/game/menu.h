// Title menu and information screen.
#pragma once

// The music-credit line that scrolls through the menu: it credits the music the game ships.
extern const char* const MUSIKNACHWEIS;

// Button corners, laid out by menueinit.
extern float startx, starty;
extern float highscorex, highscorey;
extern float infox, infoy;
extern float quitx, quity;

// Menu animation: title frame, title height and bounce direction, scrolling text x.
extern int menuindex;
extern int menuetitely;
extern bool menuetitel;  // set: the title moves down
extern int menuhelptextx;

// Information screen: frames since it opened, and its title frame.
extern int infoindex;
extern int infoindexcounter;

void menueinit();
void menueberechnung();

// Input steps (run in the loop's input phase) and drawing steps.
bool menuesteuerung();  // true when Quit acted: the table is saved, the program ends
void menuezeichnen();
void infosteuerung();
void infozeichnen();

// The OK button the information, highscore and name-entry screens share, at (225, 175).
const int OK_X = 225;
const int OK_Y = 175;
// The pointer lies inside the OK button: 225 < x < 300, 175 < y < 225.
bool zeigeraufok();
