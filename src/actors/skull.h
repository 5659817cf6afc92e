// The skull boss of level 19, its eye and the eye worm.
#pragma once

extern bool schaedelaktiv;
extern float schaedelx, schaedely;
extern int schaedelschild;  // 250 at the start; the 251st hit kills
// The fight clock: 1..40 a cycle (40 turns into 0), 41..140 the death run.
extern int schaedelindex;
extern bool schaedelpositionerreicht;  // the entry is over
extern bool schaedelkampf;             // the eye of this fight is set up

extern bool schaedelaugeaktiv;
extern float augex, augey;
extern float augenvelocityx, augenvelocityy;
extern float augezielx, augeziely;          // target of the current throw or return
extern float schaedelaugex, schaedelaugey;  // where the worm's segments are armed

const int AUGENWURM_SLOTS = 60;
extern float schaedelaugenwurmx[AUGENWURM_SLOTS], schaedelaugenwurmy[AUGENWURM_SLOTS];
extern bool schaedelaugenwurmaktiv[AUGENWURM_SLOTS];
extern float augenanschlussx, augenanschlussy;  // the worm's root on the skull

void initschaedel();
void initschaedelaugenwurm();
void berechneschaedelaugenwurm();
void berechneschaedel();
