// The crystal of level 13 with its dragon chains and their tower shots.
#pragma once

extern bool kristallaktiv;
extern float kristallx, kristally;
// The crystal's phase: 0 not entered, 1 flying in, 2 growing the chains, 3 waiting, 4 leaving.
extern int kristallindex;

// A chain: a fixed root and five segments in a straight rod; segment 5 is the tip.
const int DRACHEN_SLOTS = 10;
extern float drachex[DRACHEN_SLOTS], drachey[DRACHEN_SLOTS];
extern float drachex1[DRACHEN_SLOTS], drachey1[DRACHEN_SLOTS];
extern float drachex2[DRACHEN_SLOTS], drachey2[DRACHEN_SLOTS];
extern float drachex3[DRACHEN_SLOTS], drachey3[DRACHEN_SLOTS];
extern float drachex4[DRACHEN_SLOTS], drachey4[DRACHEN_SLOTS];
extern float drachex5[DRACHEN_SLOTS], drachey5[DRACHEN_SLOTS];
extern bool drachenaktiv[DRACHEN_SLOTS];
extern float drachenindex[DRACHEN_SLOTS];  // 0 unfolding, 1 to 4 the legs of the swing
extern bool drachehochrunter[DRACHEN_SLOTS];  // grows upward
extern float drachep1y[DRACHEN_SLOTS];        // where the tip stops unfolding
extern int drachenschild[DRACHEN_SLOTS];
extern int drachenbewegungscounter[DRACHEN_SLOTS];  // moves in this swing cycle, 0 to 120

const int DRACHENSCHUSS_SLOTS = 30;
extern float drachenschussx[DRACHENSCHUSS_SLOTS], drachenschussy[DRACHENSCHUSS_SLOTS];
extern bool drachenschussaktiv[DRACHENSCHUSS_SLOTS];

void kristallberechnung();
void dracheninit(float x, float y, bool up);
void drachenberechnung();
void initdrachenschuss(float x, float y);
void drachenschussberechnung();
