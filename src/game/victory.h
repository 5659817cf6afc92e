// The victory screen: star field, thank-you line and cast roll.
#pragma once

const int STERNE = 30;              // star-field slots
const int GEWONNEN_FRAMES = 1000;   // how long the victory screen runs

extern int gewonnenindexcounter;    // frames shown so far, 0..999
extern int gewonnenindex;           // caption height above the bottom edge, 0..200
extern int gewonnenlaufschrift;     // the thank-you line is drawn at x = 320 - this
extern float sternenfeldgewonnenx[STERNE], sternenfeldgewonneny[STERNE];
extern float sternenfeldgewonnenvx[STERNE], sternenfeldgewonnenvy[STERNE];
extern bool sternenfeldaktiv[STERNE];

void sternenfeldberechnung();
void gewonnenblock();
