#include "actors/meteors.h"

#include <cstdlib>

#include "actors/effects.h"
#include "actors/rules.h"
#include "game/assets.h"
#include "game/state.h"

float meteorx[METEOR_SLOTS], meteory[METEOR_SLOTS];
int meteorvelocity[METEOR_SLOTS];
int meteorindex[METEOR_SLOTS];
bool meteoraktiv[METEOR_SLOTS];
int meteorcashcounter;

void meteorinit() {
    int placed = 0;
    for (int i = 0; i < METEOR_SLOTS && placed < 4; ++i) {
        if (meteoraktiv[i]) continue;
        meteorindex[i] = rand() % 4;
        meteorvelocity[i] = rand() % 3 + 1;
        // Placed right of the screen, 320 to 659, and 40 to 239 down.
        meteorx[i] = rand() % 340 + x;
        meteory[i] = rand() % 200 + 40;
        meteoraktiv[i] = true;
        ++placed;
    }
}

// Ten points, and every tenth meteor destroyed (in any game of the run) drops 5 cash.
static void meteorpraemie(int i) {
    punkte += 10;
    if (++meteorcashcounter == 10) {
        initcash(meteorx[i], meteory[i], 5);
        meteorcashcounter = 0;
    }
}

// Debris from the meteor's centre, (x + 10, y + 9).
static void meteortruemmer(int i) {
    partikelmeteorinit(meteorx[i] + meteorw / 2, meteory[i] + meteorh / 2);
}

void meteorberechnung() {
    for (int i = 0; i < METEOR_SLOTS; ++i) {
        if (!meteoraktiv[i]) continue;
        // 1 to 3 pixels of its own, one more every four levels.
        meteorx[i] = meteorx[i] - meteorvelocity[i] - level / 4;

        if (boxinschild(meteorx[i], meteory[i], meteorw, meteorh)) {
            meteoraktiv[i] = false;
            initexplosion(meteorx[i], meteory[i]);
            initexplosion(meteorx[i] + explosionw, meteory[i] + explosionh);
            meteortruemmer(i);
            // A meteor of image 0 breaks silently on the shield.
            if (meteorindex[i] != 0) effektsound(blast);
            meteorpraemie(i);
            schildkosten(25);
        }

        // Grinds the shield for as long as it touches; a meteor the shield has just
        // destroyed still counts in this frame.
        if (schiffinbox(meteorx[i], meteory[i], meteorw, meteorh)) schiffschaden(1);

        if (meteorx[i] < -meteorw) meteoraktiv[i] = false;

        if (!meteoraktiv[i]) continue;
        // The shot box is a fixed 21 x 18 and the first shot inside destroys it.
        int hitpoints = 1;
        if (schusstreffer(meteorx[i], meteory[i], 21, 18, hitpoints)) {
            meteoraktiv[i] = false;
            initexplosion(meteorx[i], meteory[i]);
            initexplosion(meteorx[i] + 10, meteory[i] + 10);
            meteortruemmer(i);
            effektsound(blast);
            meteorpraemie(i);
        }
    }
}
