#include "actors/crystal.h"

bool kristallaktiv;
float kristallx, kristally;
int kristallindex;
float drachex[DRACHEN_SLOTS], drachey[DRACHEN_SLOTS];
float drachex1[DRACHEN_SLOTS], drachey1[DRACHEN_SLOTS];
float drachex2[DRACHEN_SLOTS], drachey2[DRACHEN_SLOTS];
float drachex3[DRACHEN_SLOTS], drachey3[DRACHEN_SLOTS];
float drachex4[DRACHEN_SLOTS], drachey4[DRACHEN_SLOTS];
float drachex5[DRACHEN_SLOTS], drachey5[DRACHEN_SLOTS];
bool drachenaktiv[DRACHEN_SLOTS];
float drachenschussx[DRACHENSCHUSS_SLOTS], drachenschussy[DRACHENSCHUSS_SLOTS];
bool drachenschussaktiv[DRACHENSCHUSS_SLOTS];

void kristallberechnung() {}
void drachenberechnung() {}
void drachenschussberechnung() {}
