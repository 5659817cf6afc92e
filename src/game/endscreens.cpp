#include "game/endscreens.h"

void gameoverzeichnen() {}
void eingabesteuerung() {}
void eingabezeichnen() {}
void highscoresteuerung() {}
void highscorezeichnen() {}
