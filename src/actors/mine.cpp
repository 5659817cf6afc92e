#include "actors/mine.h"

#include "actors/effects.h"
#include "actors/enemyshots.h"
#include "actors/rules.h"
#include "game/assets.h"
#include "game/state.h"

bool mineaktiv;
float minex, miney;
int mineschild;
int mineindex;
int mineindexcounter;

namespace {

float minemittex() { return minex + float(minew / 2); }
float minemittey() { return miney + float(mineh / 2); }

void minenring() { initminenschuss(minemittex(), minemittey()); }

// The destroyed mine: everything at its centre, 250 points.
void minetod() {
    const float mx = minemittex(), my = minemittey();
    initexplosion(mx, my);
    partikelmeteorinit(mx, my);
    initcash(mx, my, 60);
    effektsound(blast);
    punkte += 250;
}

// One lap: four legs of 51 frames, each with a ring fired 25 frames in, before the move.
struct Minenbein {
    int von, bis, ring;
    float dx, dy;
};
const Minenbein MINENRUNDE[] = {
    {90, 140, 115, -5.0f, 2.0f},
    {141, 191, 176, 0.0f, -2.0f},
    {192, 242, 217, 5.0f, 2.0f},
    {243, 293, 268, 0.0f, -2.0f},
};

void mineskript() {
    const int t = ++mineindexcounter;
    if (t <= 55) {
        // Creeping in from the right edge; the first ring comes from where it stops.
        minex -= 1.0f;
        if (t == 55) minenring();
        return;
    }
    if (t == 294) {
        // One frame of rest, then the lap again; the clock never reaches 295.
        mineindexcounter = 89;
        return;
    }
    for (const Minenbein& b : MINENRUNDE) {
        if (t < b.von || t > b.bis) continue;
        if (t == b.ring) minenring();
        minex += b.dx;
        miney += b.dy;
    }
}

}  // namespace

void initmine() {
    // Restarts a mine in play too; its ring shots in flight stay.
    mineaktiv = true;
    minex = 320.0f;
    miney = 60.0f;
    mineschild = 80;
    mineindex = 0;
    mineindexcounter = 0;
}

void berechnemine() {
    if (!mineaktiv) return;
    mineindex += 1;
    if (mineindex == 15) mineindex = 0;

    mineskript();

    // Every shot in the box counts, also past the last hit point.
    schusseinschlag(minex, miney, minew, mineh, mineschild);
    if (mineschild <= 0) {
        mineaktiv = false;
        minetod();
    }
    if (boxmitteinschiff(minex, miney, minew, mineh)) schiffschaden(5);
}
