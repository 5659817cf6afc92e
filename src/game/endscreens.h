// The screens that end a game: game over, name entry, and the highscore table.
#pragma once

// Game over: frames shown so far (0 before the first and after the end), skull frame.
extern int gameoverindex;
extern int gameoverindexcounter;
// Name entry: frames shown so far, skull frame, and the chosen letter (index into hsname)
// of each of the eight positions.
extern int eingabeindex;
extern int eingabeindexcounter;
extern int eingabez1, eingabez2, eingabez3, eingabez4, eingabez5, eingabez6, eingabez7,
    eingabez8;
// Highscore screen: skull frame.
extern int highscoreindexcounter;

// How many frames the game-over picture stays.
const int GAMEOVER_FRAMES = 249;

void gameoverzeichnen();
void eingabesteuerung();
void eingabezeichnen();
void highscoresteuerung();
void highscorezeichnen();

// The score beats at least one place of the table, so the game over leads to a name entry.
bool highscorewuerdig();
