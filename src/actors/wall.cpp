#include "actors/wall.h"

#include "actors/effects.h"
#include "actors/enemyshots.h"
#include "actors/meteors.h"
#include "actors/rules.h"
#include "game/assets.h"
#include "game/state.h"

float mauergegnerx[MAUER_SLOTS], mauergegnery[MAUER_SLOTS];
bool mauergegneraktiv[MAUER_SLOTS];
int mauergegnerschild[MAUER_SLOTS];
int mauergegnerindexcounter;
bool maueristfertig;

namespace {

// The last block; it is added at the 56th frame of the build-up.
const int MAUER_BLOECKE = 28;

// Offsets of blocks 1 to 28 from the core: two square rings clockwise from the right,
// then one block on the middle of each side.
const int mauerversatz[MAUER_BLOECKE][2] = {
    {12, 0}, {12, 12}, {0, 12}, {-12, 12}, {-12, 0}, {-12, -12}, {0, -12}, {12, -12},
    {24, 0}, {24, 12}, {24, 24}, {12, 24}, {0, 24}, {-12, 24}, {-24, 24}, {-24, 12},
    {-24, 0}, {-24, -12}, {-24, -24}, {-12, -24}, {0, -24}, {12, -24}, {24, -24}, {24, -12},
    {36, 0}, {0, 36}, {-36, 0}, {0, -36},
};

void mauerverschieben(float dx, float dy) {
    for (int i = 0; i < MAUER_SLOTS; ++i) {
        mauergegnerx[i] += dx;
        mauergegnery[i] += dy;
    }
}

}  // namespace

void initmauergegner(float cx, float cy) {
    mauergegnerx[0] = cx;
    mauergegnery[0] = cy;
    maueristfertig = false;
    mauergegnerindexcounter = 0;
    // A wall still on screen vanishes without any effect.
    for (int i = 0; i < MAUER_SLOTS; ++i) {
        mauergegnerschild[i] = 20;
        mauergegneraktiv[i] = false;
    }
    mauergegneraktiv[0] = true;
    for (int k = 1; k <= MAUER_BLOECKE; ++k) {
        mauergegnerx[k] = cx + mauerversatz[k - 1][0];
        mauergegnery[k] = cy + mauerversatz[k - 1][1];
    }
}

void mauergegnerberechnung() {
    if (!maueristfertig) {
        // A build-up whose core is gone was cut short by a new game (or no wall was ever
        // spawned): it is over, and no block of it comes back.
        if (!mauergegneraktiv[0]) {
            maueristfertig = true;
            return;
        }
        // One block every second frame, in slot order.
        mauergegnerindexcounter += 1;
        if (mauergegnerindexcounter % 2 == 0 && mauergegnerindexcounter / 2 <= MAUER_BLOECKE)
            mauergegneraktiv[mauergegnerindexcounter / 2] = true;
        if (mauergegnerindexcounter == 2 * MAUER_BLOECKE) maueristfertig = true;
        if (!maueristfertig) return;
    }

    // The core fires whenever the shot pool has room and drags the wall after the ship,
    // one pixel per axis, until its corner rests inside the ship box.
    if (mauergegneraktiv[0]) {
        initgegnerschuss3(mauergegnerx[0], mauergegnery[0]);
        if (mauergegnerx[0] > xpos) mauerverschieben(-1, 0);
        if (mauergegnerx[0] < xpos + schiffw) mauerverschieben(1, 0);
        if (mauergegnery[0] > ypos) mauerverschieben(0, -1);
        if (mauergegnery[0] < ypos + schiffh) mauerverschieben(0, 1);
    }

    for (int i = 0; i < MAUER_SLOTS; ++i) {
        if (!mauergegneraktiv[i]) continue;
        schusseinschlag(mauergegnerx[i], mauergegnery[i], mauergegnerw, mauergegnerh,
                        mauergegnerschild[i]);
        // A block pays cash but no score.
        if (mauergegnerschild[i] <= 0) {
            initexplosion(mauergegnerx[i], mauergegnery[i]);
            partikelmeteorinit(mauergegnerx[i], mauergegnery[i]);
            initcash(mauergegnerx[i], mauergegnery[i], 15);
            mauergegneraktiv[i] = false;
        }
        // Contact and meteors still count for a block that died just now.
        if (schiffinbox(mauergegnerx[i], mauergegnery[i], mauergegnerw, mauergegnerh))
            schiffschaden(5);
        for (int m = 0; m < METEOR_SLOTS; ++m) {
            if (!meteoraktiv[m]) continue;
            if (!fuenfpunkttest(meteorx[m], meteory[m], meteorw, meteorh, mauergegnerx[i],
                                       mauergegnery[i], mauergegnerw, mauergegnerh))
                continue;
            // Smashed without score, cash or a count toward the meteors' cash drop.
            meteoraktiv[m] = false;
            initexplosion(meteorx[m], meteory[m]);
            partikelmeteorinit(meteorx[m], meteory[m]);
            effektsound(blast);
        }
    }
}
