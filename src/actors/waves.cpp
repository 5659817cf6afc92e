#include "actors/waves.h"

#include <cstdlib>

#include "actors/effects.h"
#include "actors/enemyshots.h"
#include "actors/rules.h"
#include "game/state.h"

float gegnerx[GEGNER_SLOTS], gegnery[GEGNER_SLOTS];
float gegnervelocity[GEGNER_SLOTS];
int gegnerindex[GEGNER_SLOTS];
int gegnerschild[GEGNER_SLOTS];
bool gegneraktiv[GEGNER_SLOTS];

const int GEGNER_PUNKTE = 150;

void initgegner() {
    // A wave: every free slot, all entering at the right edge together.
    for (int i = 0; i < GEGNER_SLOTS; ++i) {
        if (gegneraktiv[i]) continue;
        gegnery[i] = rand() % 174 + 40;
        gegnerx[i] = 320.0f;
        gegnervelocity[i] = rand() % 2 + 1;
        gegneraktiv[i] = true;
        gegnerschild[i] = 30;
        gegnerindex[i] = rand() % 39;
    }
}

void berechnegegner() {
    for (int i = 0; i < GEGNER_SLOTS; ++i) {
        if (!gegneraktiv[i]) continue;
        gegnerx[i] -= gegnervelocity[i];

        // Bob: phases 0 to 19 down, 20 to 39 up, turned early at y 40 and 240 - gegnerh.
        if (++gegnerindex[i] == 40) gegnerindex[i] = 0;
        if (gegnerindex[i] >= 0 && gegnerindex[i] <= 19) {
            gegnery[i] += 1;
            if (gegnery[i] > 240 - gegnerh) gegnerindex[i] = 20;
        }
        if (gegnerindex[i] >= 20 && gegnerindex[i] <= 39) {
            gegnery[i] -= 1;
            if (gegnery[i] < 40) gegnerindex[i] = 0;
        }

        // Gone past the left edge; the rest of the turn still runs.
        if (gegnerx[i] < -gegnerw) gegneraktiv[i] = false;

        if (boxmitteinschild(gegnerx[i], gegnery[i], gegnerw, gegnerh)) {
            gegneraktiv[i] = false;
            abschusseffekte(gegnerx[i], gegnery[i], gegnerw, gegnerh, GEGNER_PUNKTE);
            schildkosten(50);
        }

        // One roll per enemy and frame, also for one freed above; fires from its left edge.
        if (rand() % 15 == 10) initgegnerschuss(gegnerx[i], gegnery[i] + gegnerh / 4);

        if (schiffinbox(gegnerx[i], gegnery[i], gegnerw, gegnerh)) schiffschaden(5);

        if (gegneraktiv[i] &&
            schusstreffer(gegnerx[i], gegnery[i], gegnerw, gegnerh, gegnerschild[i])) {
            gegneraktiv[i] = false;
            abschusseffekte(gegnerx[i], gegnery[i], gegnerw, gegnerh, GEGNER_PUNKTE);
            initcash(gegnerx[i], gegnery[i], 10);
        }
    }
}
