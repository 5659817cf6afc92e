// The seven-place highscore table, its file and the name-entry alphabet.
// The table itself (hn1..hn7, hp1..hp7, neuername, hsname) lives in state.h.
#pragma once

#include <string>

const int HIGHSCORE_PLAETZE = 7;

void inithighscoreingabe();
void dateioeffnen();
void dateispeichern();
void berechneneuerhighscore();
std::string ITS(int value);

// Place 1 to 7 of the table: its name and its score.
std::string& highscorename(int platz);
int& highscorepunkte(int platz);

// A score line of the file as a number: leading white space, an optional sign, then the
// digits up to the first other character, 0 when there are none. Values beyond an int
// stop at INT_MIN / INT_MAX.
int highscorezahl(const std::string& zeile);

// Where the table is kept; false when no place can be formed (HOME unset or empty).
bool highscorepfad(std::string& ordner, std::string& datei);
