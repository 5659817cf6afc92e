#include "game/victory.h"

void sternenfeldberechnung() {}
void gewonnenblock() {}
