// The victory screen: star field, thank-you line and cast roll.
#pragma once

void sternenfeldberechnung();
void gewonnenblock();
