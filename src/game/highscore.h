// The seven-place highscore table, its file and the name-entry alphabet.
#pragma once

#include <string>

void inithighscoreingabe();
void dateioeffnen();
void dateispeichern();
void berechneneuerhighscore();
std::string ITS(int value);
