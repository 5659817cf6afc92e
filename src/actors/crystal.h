// The crystal of level 13 with its dragon chains and their tower shots.
#pragma once

extern bool kristallaktiv;
extern float kristallx, kristally;
extern int kristallindex;  // the crystal's phase

const int DRACHEN_SLOTS = 10;
extern float drachex[DRACHEN_SLOTS], drachey[DRACHEN_SLOTS];
extern float drachex1[DRACHEN_SLOTS], drachey1[DRACHEN_SLOTS];
extern float drachex2[DRACHEN_SLOTS], drachey2[DRACHEN_SLOTS];
extern float drachex3[DRACHEN_SLOTS], drachey3[DRACHEN_SLOTS];
extern float drachex4[DRACHEN_SLOTS], drachey4[DRACHEN_SLOTS];
extern float drachex5[DRACHEN_SLOTS], drachey5[DRACHEN_SLOTS];
extern bool drachenaktiv[DRACHEN_SLOTS];

const int DRACHENSCHUSS_SLOTS = 30;
extern float drachenschussx[DRACHENSCHUSS_SLOTS], drachenschussy[DRACHENSCHUSS_SLOTS];
extern bool drachenschussaktiv[DRACHENSCHUSS_SLOTS];

void kristallberechnung();
void drachenberechnung();
void drachenschussberechnung();
