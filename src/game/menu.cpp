#include "game/menu.h"

void menueinit() {}
void menueberechnung() {}
bool menuesteuerung() { return false; }
void menuezeichnen() {}
void infosteuerung() {}
void infozeichnen() {}
