// The screens that end a game: game over, name entry, and the highscore table.
#pragma once

void gameoverzeichnen();
void eingabesteuerung();
void eingabezeichnen();
void highscoresteuerung();
void highscorezeichnen();
