// The Frankenstein boss of level 9.
#pragma once

extern bool frankenaktiv;
extern float frankenx, frankeny;
extern int frankenschild;        // may go below 0 during the death run
extern int frankenindex;         // the boss's clock: 1..255 fade-in, 256..459 patrol, 500+ death
extern int frankenindexcounter;  // its animation frame

void initfranken();
void frankenberechnung();

// Gives the loaded frames a display-format copy with a colour key in place of their
// per-pixel alpha, so that the fade-in's surface alpha shows. Call once after loading.
void frankenbilder_vorbereiten();
